// Registry of objects: per-type lists kept in creation order, handles with generations, deferred freeing.
#include "core/registry.h"

#include <algorithm>
#include <bit>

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

void Registry::TurnList::set_bit(std::uint32_t at, bool on) {
  const std::uint64_t bit = std::uint64_t{1} << (at % 64);
  std::uint64_t& word = turns_[at / 64];
  word = on ? word | bit : word & ~bit;
}

void Registry::TurnList::add(Instance* inst, std::uint32_t slot, bool awake) {
  const auto at = static_cast<std::uint32_t>(members_.size());
  members_.push_back(inst);
  member_slots_.push_back(slot);
  if (at % 64 == 0) turns_.push_back(0);
  if (slot >= at_.size()) at_.resize(slot + 1, kAbsent);
  at_[slot] = at;
  set_bit(at, awake);
}

void Registry::TurnList::absent(std::uint32_t slot) {
  if (slot < at_.size()) at_[slot] = kAbsent;
}

void Registry::TurnList::set_awake(std::uint32_t slot, bool awake) {
  if (slot < at_.size() && at_[slot] != kAbsent) set_bit(at_[slot], awake);
}

void Registry::TurnList::leave(std::uint32_t slot) {
  if (slot >= at_.size() || at_[slot] == kAbsent) return;
  set_bit(at_[slot], false);
  first_dead_ = std::min(first_dead_, at_[slot]);
  at_[slot] = kAbsent;
}

void Registry::TurnList::compact(const std::vector<Instance*>& slots) {
  if (first_dead_ == kAbsent) return;
  // Everything before the first death stays where it is; the rest moves up with its bit.
  std::size_t kept = first_dead_;
  for (std::size_t i = first_dead_; i < members_.size(); ++i) {
    const std::uint32_t slot = member_slots_[i];
    if (slots[slot] != members_[i]) continue;  // died (its slot may already hold a newcomer)
    const bool awake = (turns_[i / 64] >> (i % 64) & 1) != 0;
    members_[kept] = members_[i];
    member_slots_[kept] = slot;
    at_[slot] = static_cast<std::uint32_t>(kept);
    set_bit(static_cast<std::uint32_t>(kept), awake);
    ++kept;
  }
  members_.resize(kept);
  member_slots_.resize(kept);
  turns_.resize((kept + 63) / 64);
  if (kept % 64 != 0) turns_.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
  first_dead_ = kAbsent;
}

void Registry::TurnList::clear() {
  members_.clear();
  member_slots_.clear();
  turns_.clear();
  at_.clear();
  first_dead_ = kAbsent;
}

template <typename Turn>
void Registry::TurnList::take_turns(Turn&& turn) {
  // Members added during the pass wait for the next one. The word is read again after every turn, since a
  // turn may wake, put to sleep or destroy the members after it.
  const std::size_t n = members_.size();
  for (std::size_t w = 0; w * 64 < n; ++w) {
    std::uint64_t passed = 0;
    for (;;) {
      const std::uint64_t ahead = turns_[w] & ~passed;
      if (ahead == 0) break;
      const int b = std::countr_zero(ahead);
      const std::size_t i = w * 64 + static_cast<std::size_t>(b);
      if (i >= n) break;
      passed |= (std::uint64_t{2} << b) - 1;
      turn(members_[i]);
    }
  }
}

Registry::Registry() = default;
Registry::~Registry() {
  clear_all();
}

void Registry::adopt(std::unique_ptr<Instance> obj, std::uint8_t passes) {
  Instance* raw = obj.get();
  if (raw->destroyed_) {
    dead_.push_back(raw);
    all_.push_back(std::move(obj));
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
  if (raw->active_) ++active_counts_[static_cast<int>(raw->type())];
  if (raw->in_category(kEnemyParent)) enemies_.push_back(raw);
  if (raw->in_category(kPopupParent)) popups_.push_back(raw);
  const Member m{raw, slot};
  if (passes & kStep)
    steppers_.add(raw, slot, raw->active_);
  else
    steppers_.absent(slot);
  if (passes & kEndStep)
    end_steppers_.add(raw, slot, raw->active_);
  else
    end_steppers_.absent(slot);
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
  if (inst->active_) --active_counts_[static_cast<int>(inst->type())];
  if (inst->in_category(kEnemyParent)) erase_one(enemies_, inst);
  if (inst->in_category(kPopupParent)) erase_one(popups_, inst);
  slots_[inst->slot_] = nullptr;
  awake_[inst->slot_] = 0;
  steppers_.leave(inst->slot_);
  end_steppers_.leave(inst->slot_);
  free_slots_.push_back(inst->slot_);
  dead_.push_back(inst);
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
  const bool was_active = inst->active_;
  inst->active_ = active;
  if (inst->destroyed_ || inst->generation_ == 0) return;
  if (active != was_active) active_counts_[static_cast<int>(inst->type())] += active ? 1 : -1;
  awake_[inst->slot_] = active ? 1 : 0;
  steppers_.set_awake(inst->slot_, active);
  end_steppers_.set_awake(inst->slot_, active);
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

const std::vector<Instance*>& Registry::of_category(Category c) const {
  static const std::vector<Instance*> kEmpty;
  if (c == kEnemyParent) return enemies_;
  if (c == kPopupParent) return popups_;
  return kEmpty;
}

void Registry::step_all(Game& game) {
  steppers_.take_turns([&game](Instance* inst) { inst->step(game); });
}

void Registry::end_step_all(Game& game) {
  end_steppers_.take_turns([&game](Instance* inst) { inst->end_step(game); });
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
  if (dead_.empty()) return;
  // A member whose slot no longer holds it has died (its slot may already hold a newcomer).
  auto dead = [this](const Member& m) { return slots_[m.slot] != m.inst; };
  steppers_.compact(slots_);
  end_steppers_.compact(slots_);
  for (auto* list : {&drawers_, &gui_drawers_, &top_drawers_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  // Only the owners' list is searched for the dead, so the living are not touched.
  for (Instance* inst : dead_) {
    auto it = std::find_if(all_.begin(), all_.end(), [inst](const auto& p) { return p.get() == inst; });
    if (it != all_.end()) all_.erase(it);
  }
  dead_.clear();
}

void Registry::clear_room() {
  for (auto& p : all_)
    if (!p->destroyed_ && !p->persistent) unlink(p.get());
  reclaim();
}

void Registry::clear_all() {
  for (auto& p : all_)
    if (!p->destroyed_) unlink(p.get());
  steppers_.clear();
  end_steppers_.clear();
  for (auto* list : {&drawers_, &gui_drawers_, &top_drawers_}) list->clear();
  all_.clear();
  dead_.clear();
}

int Registry::live_count() const {
  int n = 0;
  for (const auto& p : all_) n += p->destroyed_ ? 0 : 1;
  return n;
}

}  // namespace core
