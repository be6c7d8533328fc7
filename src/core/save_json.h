// The JSON text of a save body: one flat object, one member per key, written and read back member by member.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_store.h"

namespace core {

struct SaveJsonMember {
  std::string name;
  std::optional<SaveValue> value;  // absent when the member holds nothing a key could take
  std::string kind;                // what it holds ("text", "null", "an array", ...), for diagnostic lines
  bool too_large = false;          // a number past the largest 64-bit real, read as infinity of its sign
};

struct SaveJsonRead {
  bool ok = false;
  std::string error;                    // why the text is not a save body, when !ok
  std::vector<SaveJsonMember> members;  // in the order of the text
};

// One object with every key's current value (or its default), in the order of registration.
std::string save_json_write(const std::vector<SaveStore::Key>& keys);

// The same object written again and again: each member's text is kept and made anew only when its key's value
// has changed since the last write (a save between two others changes a few keys of 70).
class SaveJsonWriter {
 public:
  void write(const std::vector<SaveStore::Key>& keys, std::string& out);

 private:
  struct Member {
    std::string name;
    SaveValue value;
    std::string text;  // "name":value
  };
  std::vector<Member> members_;
};
// The members of a flat object, read in time linear in the text. A number too large for a 64-bit real reads
// as infinity of its sign, which a key holds at its largest value.
SaveJsonRead save_json_read(std::string_view text);

}  // namespace core
