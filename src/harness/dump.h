// The state dump of a run: save keys, the record's fields, the play-screen controller, live objects, sounds.
#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game.h"

namespace harness {

nlohmann::ordered_json DumpSave(const core::Game& g);
nlohmann::ordered_json DumpStats(const core::Game& g);
nlohmann::ordered_json DumpPlayer(const core::Game& g);
nlohmann::ordered_json DumpInstances(const core::Game& g);
// Every live object by type with its fields (dump_objects.cpp).
nlohmann::ordered_json DumpObjects(const core::Game& g);
nlohmann::ordered_json DumpTutorial(const core::Game& g);
nlohmann::ordered_json DumpState(const core::Game& g, const std::map<std::string, int>& sounds,
                                 const std::map<int, int>& vibrations);

}  // namespace harness
