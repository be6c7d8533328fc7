// Registry of objects: per-type lists kept in creation order, handles with generations, deferred freeing.
#include "core/registry.h"

#include <algorithm>

#include "core/game.h"
#include "platform/canvas.h"

namespace core {

const char* type_name(TypeId t) {
  static const char* const kNames[] = {
#define SHADOWROLL_NAME(name) #name,
      SHADOWROLL_INSTANCE_TYPES(SHADOWROLL_NAME)
#undef SHADOWROLL_NAME
  };
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(TypeId::count) ? kNames[i] : "?";
}

Registry::Registry() = default;
Registry::~Registry() {
  clear_all();
}

void Registry::adopt(std::unique_ptr<Instance> obj) {
  Instance* raw = obj.get();
  if (raw->destroyed_) {
    all_.push_back(std::move(obj));
    has_dead_ = true;
    return;
  }
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(nullptr);
    generations_.push_back(0);
  }
  generations_[slot] += 1;
  if (generations_[slot] == 0) generations_[slot] = 1;
  slots_[slot] = raw;
  raw->slot_ = slot;
  raw->generation_ = generations_[slot];
  by_type_[static_cast<int>(raw->type())].push_back(raw);
  if (raw->in_category(kEnemyParent)) enemies_.push_back(raw);
  if (raw->in_category(kPopupParent)) popups_.push_back(raw);
  all_.push_back(std::move(obj));
  draw_dirty_ = true;
}

static void erase_one(std::vector<Instance*>& v, Instance* inst) {
  auto it = std::find(v.begin(), v.end(), inst);
  if (it != v.end()) v.erase(it);
}

void Registry::unlink(Instance* inst) {
  if (inst->destroyed_) return;
  inst->destroyed_ = true;
  erase_one(by_type_[static_cast<int>(inst->type())], inst);
  if (inst->in_category(kEnemyParent)) erase_one(enemies_, inst);
  if (inst->in_category(kPopupParent)) erase_one(popups_, inst);
  slots_[inst->slot_] = nullptr;
  free_slots_.push_back(inst->slot_);
  has_dead_ = true;
  draw_dirty_ = true;
}

void Registry::destroy(Game& game, Instance* inst) {
  if (inst == nullptr || inst->destroyed_) return;
  if (inst->generation_ == 0) {
    // Destroyed inside its own constructor: it never joins the lists, and is freed once adopted.
    inst->destroyed_ = true;
    inst->on_destroy(game);
    return;
  }
  unlink(inst);
  inst->on_destroy(game);
}

void Registry::discard(Instance* inst) {
  if (inst != nullptr) unlink(inst);
}

void Registry::set_active(Instance* inst, bool active) {
  if (inst != nullptr) inst->active_ = active;
}

void Registry::set_depth(Instance* inst, int depth) {
  if (inst == nullptr || inst->depth_ == depth) return;
  inst->depth_ = depth;
  draw_dirty_ = true;
}

Handle Registry::handle(const Instance* inst) const {
  if (inst == nullptr || inst->destroyed_) return {};
  return Handle{inst->slot_, inst->generation_};
}

Instance* Registry::get(Handle h) const {
  if (h.generation == 0 || h.slot >= slots_.size()) return nullptr;
  Instance* inst = slots_[h.slot];
  return inst != nullptr && inst->generation_ == h.generation ? inst : nullptr;
}

int Registry::count_active(TypeId t) const {
  int n = 0;
  for (const Instance* i : of_type(t)) n += i->active_ ? 1 : 0;
  return n;
}

const std::vector<Instance*>& Registry::of_category(Category c) const {
  static const std::vector<Instance*> kEmpty;
  if (c == kEnemyParent) return enemies_;
  if (c == kPopupParent) return popups_;
  return kEmpty;
}

void Registry::step_all(Game& game) {
  const size_t n = all_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (!inst->destroyed_ && inst->active_) inst->step(game);
  }
}

void Registry::end_step_all(Game& game) {
  const size_t n = all_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (!inst->destroyed_ && inst->active_) inst->end_step(game);
  }
}

const std::vector<Instance*>& Registry::drawing_order() {
  if (draw_dirty_) {
    draw_order_.clear();
    for (const auto& p : all_)
      if (!p->destroyed_) draw_order_.push_back(p.get());
    // Higher depth draws first (further back); equal depths keep creation order.
    std::stable_sort(draw_order_.begin(), draw_order_.end(),
                     [](const Instance* a, const Instance* b) { return a->depth_ > b->depth_; });
    draw_dirty_ = false;
  }
  return draw_order_;
}

void Registry::draw_all(Game& game, platform::Canvas& canvas) {
  const auto& order = drawing_order();
  auto pass = [&](void (Instance::*draw)(Game&, platform::Canvas&)) {
    for (Instance* i : order) {
      if (i->destroyed_ || !i->active_) continue;
      canvas.set_owner(static_cast<int>(i->type()));
      (i->*draw)(game, canvas);
    }
  };
  pass(&Instance::draw);
  pass(&Instance::draw_gui);
  pass(&Instance::draw_top);
  canvas.set_owner(-1);
}

void Registry::reclaim() {
  if (!has_dead_) return;
  all_.erase(std::remove_if(all_.begin(), all_.end(), [](const auto& p) { return p->destroyed_; }),
             all_.end());
  has_dead_ = false;
  draw_dirty_ = true;
}

void Registry::clear_room() {
  for (auto& p : all_)
    if (!p->destroyed_ && !p->persistent) unlink(p.get());
  reclaim();
}

void Registry::clear_all() {
  for (auto& p : all_)
    if (!p->destroyed_) unlink(p.get());
  all_.clear();
  has_dead_ = false;
}

int Registry::live_count() const {
  int n = 0;
  for (const auto& p : all_) n += p->destroyed_ ? 0 : 1;
  return n;
}

}  // namespace core
