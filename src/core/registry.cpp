// Registry of objects: per-type lists kept in creation order, handles with generations, deferred freeing.
#include "core/registry.h"

#include <algorithm>

#include "core/game.h"
#include "platform/canvas.h"

namespace core {

const char* type_name(TypeId t) {
  static const char* const kNames[] = {
#define SHADOWROLL_NAME(name) #name,
#define SHADOWROLL_NAME_AS(name, dump_name) #dump_name,
      SHADOWROLL_INSTANCE_TYPES(SHADOWROLL_NAME, SHADOWROLL_NAME_AS)
#undef SHADOWROLL_NAME
#undef SHADOWROLL_NAME_AS
  };
  const int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(TypeId::count) ? kNames[i] : "?";
}

void Instance::set_depth(int d) {
  if (d != depth_ && registry_ != nullptr) registry_->depth_changed();
  depth_ = d;
}

Registry::Registry() = default;
Registry::~Registry() {
  clear_all();
}

void Registry::adopt(std::unique_ptr<Instance> obj, std::uint8_t passes) {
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
    awake_.push_back(0);
  }
  generations_[slot] += 1;
  if (generations_[slot] == 0) generations_[slot] = 1;
  slots_[slot] = raw;
  raw->slot_ = slot;
  raw->generation_ = generations_[slot];
  raw->serial_ = next_serial_++;
  raw->registry_ = this;
  awake_[slot] = raw->active_ ? 1 : 0;
  by_type_[static_cast<int>(raw->type())].push_back(raw);
  if (raw->in_category(kEnemyParent)) enemies_.push_back(raw);
  if (raw->in_category(kPopupParent)) popups_.push_back(raw);
  const Member m{raw, slot};
  if (passes & kStep) steppers_.push_back(m);
  if (passes & kEndStep) end_steppers_.push_back(m);
  // The newest of its depth draws last among them: it goes after every object of its depth or higher.
  auto place = [m](std::vector<Member>& order) {
    const auto at = std::upper_bound(order.begin(), order.end(), m, [](const Member& a, const Member& b) {
      return a.inst->depth_ > b.inst->depth_;
    });
    order.insert(at, m);
  };
  if (passes & kDraw) place(drawers_);
  if (passes & kDrawGui) place(gui_drawers_);
  if (passes & kDrawTop) place(top_drawers_);
  all_.push_back(std::move(obj));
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
  awake_[inst->slot_] = 0;
  free_slots_.push_back(inst->slot_);
  has_dead_ = true;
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
  if (inst == nullptr) return;
  inst->active_ = active;
  if (!inst->destroyed_ && inst->generation_ != 0) awake_[inst->slot_] = active ? 1 : 0;
}

void Registry::set_depth(Instance* inst, int depth) {
  if (inst == nullptr || inst->depth_ == depth) return;
  inst->depth_ = depth;
  order_dirty_ = true;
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
  // Objects created during the pass are appended and take their first step next frame.
  const size_t n = steppers_.size();
  for (size_t i = 0; i < n; ++i) {
    const Member m = steppers_[i];
    if (takes_turn(m)) m.inst->step(game);
  }
}

void Registry::end_step_all(Game& game) {
  const size_t n = end_steppers_.size();
  for (size_t i = 0; i < n; ++i) {
    const Member m = end_steppers_[i];
    if (takes_turn(m)) m.inst->end_step(game);
  }
}

void Registry::sort_drawing() {
  auto before = [](const Member& a, const Member& b) {
    return a.inst->depth_ != b.inst->depth_ ? a.inst->depth_ > b.inst->depth_
                                            : a.inst->serial_ < b.inst->serial_;
  };
  for (auto* order : {&drawers_, &gui_drawers_, &top_drawers_})
    std::sort(order->begin(), order->end(), before);
  order_dirty_ = false;
}

void Registry::draw_all(Game& game, platform::Canvas& canvas) {
  if (order_dirty_) sort_drawing();
  // Each drawing is told whose it is (the layout test sorts what it records by object).
  auto pass = [&](const std::vector<Member>& order, void (Instance::*draw)(Game&, platform::Canvas&)) {
    for (const Member& m : order) {
      if (!takes_turn(m)) continue;
      canvas.set_owner(static_cast<int>(m.inst->type()));
      (m.inst->*draw)(game, canvas);
    }
  };
  pass(drawers_, &Instance::draw);
  pass(gui_drawers_, &Instance::draw_gui);
  pass(top_drawers_, &Instance::draw_top);
  canvas.set_owner(-1);
}

void Registry::reclaim() {
  if (!has_dead_) return;
  // A member whose slot no longer holds it has died (its slot may already hold a newcomer).
  auto dead = [this](const Member& m) { return slots_[m.slot] != m.inst; };
  for (auto* list : {&steppers_, &end_steppers_, &drawers_, &gui_drawers_, &top_drawers_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  all_.erase(std::remove_if(all_.begin(), all_.end(), [](const auto& p) { return p->destroyed_; }),
             all_.end());
  has_dead_ = false;
}

void Registry::clear_room() {
  for (auto& p : all_)
    if (!p->destroyed_ && !p->persistent) unlink(p.get());
  reclaim();
}

void Registry::clear_all() {
  for (auto& p : all_)
    if (!p->destroyed_) unlink(p.get());
  for (auto* list : {&steppers_, &end_steppers_, &drawers_, &gui_drawers_, &top_drawers_}) list->clear();
  all_.clear();
  has_dead_ = false;
}

int Registry::live_count() const {
  int n = 0;
  for (const auto& p : all_) n += p->destroyed_ ? 0 : 1;
  return n;
}

}  // namespace core
