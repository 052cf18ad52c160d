#pragma once
// The host's connection text (the third argument of DBSyncXE): NAME=VALUE lines
// in the Windows ANSI code page, ending in CR LF, CR or LF.
#include <string>
#include <string_view>
#include <vector>

namespace korva {

class ConnectionText {
public:
    // ansi may be null (an empty text).
    explicit ConnectionText(const char* ansi);
    // The value after the first "=" of the first line whose name matches name
    // without regard to case; empty when no line matches. Neither the name nor
    // the value is trimmed, since a password may hold blanks.
    std::string Value(std::string_view name) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace korva
