// The one owner of every per-frame object: creation, destruction, queries by type or category, activation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/instance.h"

namespace core {

class Registry {
 public:
  Registry();
  ~Registry();

  template <typename T, typename... Args>
  T* create(Args&&... args) {
    auto obj = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = obj.get();
    adopt(std::move(obj), passes_of<T>());
    return raw;
  }

  // Runs the object's end of life at once; from then on no query finds it. Its memory goes at the frame's
  // end.
  void destroy(Game& game, Instance* inst);
  // Removes an object without its end of life (room change, game end).
  void discard(Instance* inst);
  void set_active(Instance* inst, bool active);
  // Moves an object in the drawing order.
  void set_depth(Instance* inst, int depth);

  Handle handle(const Instance* inst) const;
  Instance* get(Handle h) const {
    if (h.generation == 0 || h.slot >= slots_.size()) return nullptr;
    Instance* inst = slots_[h.slot];
    return inst != nullptr && inst->generation_ == h.generation ? inst : nullptr;
  }
  template <typename T>
  T* get_as(Handle h) const {
    return static_cast<T*>(get(h));
  }

  // Live objects of a type (inactive ones included), in creation order.
  const std::vector<Instance*>& of_type(TypeId t) const { return by_type_[static_cast<int>(t)]; }
  template <typename T>
  T* first() const {
    const auto& v = of_type(T::kType);
    return v.empty() ? nullptr : static_cast<T*>(v.front());
  }
  bool exists(TypeId t) const { return !of_type(t).empty(); }
  int count(TypeId t) const { return static_cast<int>(of_type(t).size()); }
  int count_active(TypeId t) const { return active_counts_[static_cast<int>(t)]; }
  // Live members of a category, in creation order.
  const std::vector<Instance*>& of_category(Category c) const;
  bool any(Category c) const { return !of_category(c).empty(); }

  // The frame's passes. Objects created during a pass take their first step in the next frame.
  void step_all(Game& game);
  void end_step_all(Game& game);
  void draw_all(Game& game, platform::Canvas& canvas);
  // Frees the memory of what was destroyed this frame.
  void reclaim();
  // Removes every object that is not persistent, without end of life (a room change).
  void clear_room();
  void clear_all();
  int live_count() const;

 private:
  friend class Instance;
  // The frame's passes; an object takes part only in those its type overrides, so that the others do not
  // visit it (the shots resting in the pool, the many objects that draw nothing).
  enum Pass : std::uint8_t { kStep = 1, kEndStep = 2, kDraw = 4, kDrawGui = 8, kDrawTop = 16 };
  template <typename T>
  static constexpr std::uint8_t passes_of() {
    using Tick = void (Instance::*)(Game&);
    using Paint = void (Instance::*)(Game&, platform::Canvas&);
    // &T::step names Instance's own member unless T or a base between overrides it.
    return (std::is_same_v<decltype(&T::step), Tick> ? 0 : kStep) |
           (std::is_same_v<decltype(&T::end_step), Tick> ? 0 : kEndStep) |
           (std::is_same_v<decltype(&T::draw), Paint> ? 0 : kDraw) |
           (std::is_same_v<decltype(&T::draw_gui), Paint> ? 0 : kDrawGui) |
           (std::is_same_v<decltype(&T::draw_top), Paint> ? 0 : kDrawTop);
  }
  // The members of a step pass in creation order, with one bit each that is set while the member is alive
  // and active: a pass visits only the set bits, so the many objects at rest (the shots waiting in their
  // pool) cost it nothing, and a bit changed during the pass counts from that moment, as a member woken
  // ahead of the pass's place takes its turn in the same pass.
  class TurnList {
   public:
    void add(Instance* inst, std::uint32_t slot, bool awake);
    // A new object in the slot that takes no part in this pass.
    void absent(std::uint32_t slot);
    void set_awake(std::uint32_t slot, bool awake);
    // The slot's member has died; it leaves the list at the next compact().
    void leave(std::uint32_t slot);
    // Drops the dead members; a list none of whose members died is left as it is.
    void compact(const std::vector<Instance*>& slots);
    void clear();
    template <typename Turn>
    void take_turns(Turn&& turn);

   private:
    static constexpr std::uint32_t kAbsent = 0xffffffffu;
    void set_bit(std::uint32_t at, bool on);
    std::vector<Instance*> members_;
    std::vector<std::uint32_t> member_slots_;
    std::vector<std::uint64_t> turns_;    // bit i of word i / 64: member i takes its turn
    std::vector<std::uint32_t> at_;       // slot -> its object's place in members_, or kAbsent
    std::uint32_t first_dead_ = kAbsent;  // the earliest place a member died at since the last compact()
  };
  void adopt(std::unique_ptr<Instance> obj, std::uint8_t passes);
  void unlink(Instance* inst);
  void depth_changed() { order_dirty_ = true; }
  void sort_drawing();

  std::vector<std::unique_ptr<Instance>> all_;  // creation order, destroyed ones until reclaimed
  std::vector<Instance*> dead_;                 // destroyed since the last reclaim, to free
  std::array<std::vector<Instance*>, static_cast<int>(TypeId::count)> by_type_;
  std::array<int, static_cast<int>(TypeId::count)> active_counts_{};  // live and active, by type
  std::vector<Instance*> enemies_, popups_;
  std::vector<Instance*> slots_;  // slot -> object, for handles
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_slots_;
  // Who takes each pass: steps in creation order, drawing by depth (ties in creation order), kept in order as
  // objects come and go and sorted again only when a depth changes. Each drawer carries its slot, so that
  // a pass skips the asleep and the dead by the slots' flags without touching them.
  struct Member {
    Instance* inst;
    std::uint32_t slot;
  };
  bool takes_turn(const Member& m) const { return awake_[m.slot] != 0 && slots_[m.slot] == m.inst; }
  TurnList steppers_, end_steppers_;
  std::vector<Member> drawers_, gui_drawers_, top_drawers_;
  std::vector<std::uint8_t> awake_;  // slot -> its live object is active
  std::uint64_t next_serial_ = 1;
  bool order_dirty_ = false;
};

}  // namespace core
