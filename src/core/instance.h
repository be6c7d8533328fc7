// The base of every per-frame object of the game, and the list of object types.
#pragma once

#include <cstdint>

namespace platform {
class Canvas;
}

namespace core {

struct Game;

// Every kind of object that lives in the registry. X(name) is reported by the state dump under its own name;
// N(name, dump_name) under the older name the recorded runs know it by.
// clang-format off
#define SHADOWROLL_INSTANCE_TYPES(X, N) \
  X(Player) \
  X(Title) \
  N(TrailRenderer, TrailManagerGuiAtkNum) \
  X(PlayerCharacter) \
  N(Enemy, EnemyNormal) \
  N(Shot, PBulletGui) \
  N(ShotRemnant, PBulletDestroyedGui) \
  X(Attacker) \
  X(DoubleCast) \
  X(SlotGoldFlash) \
  X(StageNotice) \
  X(StageBoss) \
  X(StageClear) \
  X(DeathCover) \
  X(Coin) \
  X(CoinUi) \
  X(Gem) \
  X(GemShow) \
  X(GemShowEnd) \
  X(AtkNumber) \
  X(CriticalText) \
  X(PierceText) \
  X(ChParticle) \
  X(LineVfx) \
  X(VfxBoom) \
  X(SlashUi) \
  X(PopupQuest) \
  X(PopupAttend) \
  X(PopupOption) \
  X(Credit) \
  N(HandTablePopup, PopupJokbo) \
  X(PopupGold) \
  X(PopupBuyCharacter) \
  X(PopupSkin) \
  X(RequestReview) \
  X(Tutorial) \
  X(PopupSaveData) \
  X(SaveNotice)
// clang-format on

enum class TypeId : std::uint8_t {
#define SHADOWROLL_ENUM(name) name,
#define SHADOWROLL_ENUM_AS(name, dump_name) name,
  SHADOWROLL_INSTANCE_TYPES(SHADOWROLL_ENUM, SHADOWROLL_ENUM_AS)
#undef SHADOWROLL_ENUM
#undef SHADOWROLL_ENUM_AS
      count
};

const char* type_name(TypeId t);

// Drawing depths: higher draws first. Field objects use -y, so lower rows stand in front.
inline constexpr int kDepthFloatingTexts =
    -10000;  // the trail renderer: trails on screen, texts in the world
inline constexpr int kDepthShots = -10001;
inline constexpr int kDepthEffectsGui = -12000;
inline constexpr int kDepthBanners = -15000;
// The play screen while a tab's panel or the shop's page is open: over the fight's banners and shots.
inline constexpr int kDepthTabPages = -16000;
// Gained-gem labels beside the gem counter, over the play screen on every tab.
inline constexpr int kDepthGainLabels = -17000;
inline constexpr int kDepthPopups = -20000;
inline constexpr int kDepthCover = -30000;

// Categories an object can belong to, searched as a whole.
enum Category : std::uint8_t { kCategoryNone = 0, kEnemyParent = 1, kPopupParent = 2 };

class Registry;

class Instance {
 public:
  explicit Instance(TypeId type, std::uint8_t categories = kCategoryNone)
      : type_(type), categories_(categories) {}
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  virtual void step(Game&) {}
  virtual void end_step(Game&) {}
  virtual void draw(Game&, platform::Canvas&) {}      // world layer, through the camera
  virtual void draw_gui(Game&, platform::Canvas&) {}  // screen layer
  virtual void draw_top(Game&, platform::Canvas&) {}  // above pop-ups
  // End of life, run once when the object is destroyed (not when the room or the game ends).
  virtual void on_destroy(Game&) {}

  TypeId type() const { return type_; }
  bool in_category(Category c) const { return (categories_ & c) != 0; }
  bool active() const { return active_; }
  bool alive() const { return !destroyed_; }
  int depth() const { return depth_; }
  // Persistent objects survive a room change (the title lives on to fade its cover out).
  bool persistent = false;
  double x = 0, y = 0;

 protected:
  // A new depth for an object already in the registry has its drawing order sorted again.
  void set_depth(int d);

 private:
  friend class Registry;
  TypeId type_;
  std::uint8_t categories_;
  bool active_ = true;
  bool destroyed_ = false;
  int depth_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t serial_ = 0;  // creation order, which breaks ties of depth
  Registry* registry_ = nullptr;
};

// A reference to an object that knows when the object is gone.
struct Handle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never a live object's
  explicit operator bool() const { return generation != 0; }
};

}  // namespace core
