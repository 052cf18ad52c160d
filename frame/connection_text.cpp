/*
 * Converts the host's ANSI connection text to UTF-8 and splits it into lines once, when built;
 * Value then scans those lines in order for a matching NAME=VALUE.
 */
#include "frame/connection_text.h"

#include "platform/base/cp1252.h"
#include "platform/base/utf8.h"

namespace korva {

ConnectionText::ConnectionText(const char* ansi) {
    const std::string text = ansi ? cp1252::ToUtf8(ansi) : std::string();
    std::size_t start = 0;
    // The loop runs to i == size so the text after the last break is kept as a line; a null text
    // gives one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        lines_.push_back(text.substr(start, i - start));
        // A CR LF pair counts as one break, so it yields no empty line between them.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
}

std::string ConnectionText::Value(std::string_view name) const {
    for (const std::string& line : lines_) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos && utf8::SameText(std::string_view(line).substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

}  // namespace korva
