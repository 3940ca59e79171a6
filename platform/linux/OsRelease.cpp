/*
 * Turns os-release text into a display name and the leading whole number of its version.
 * readOsRelease reads the whole of the first of two files that opens and hands it to
 * parseOsRelease, which also copes with empty text by falling back to "Linux" and 0.
 */
#include "platform/linux/OsRelease.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace qor::platform {

namespace {

// A value as the file writes it: possibly in double or single quotes.
std::string unquote(std::string v) {
    while (!v.empty() && (v.back() == '\r' || std::isspace(static_cast<unsigned char>(v.back())))) v.pop_back();
    // Quotes go only when both ends match, so "\"Ubuntu 22.04\"" gives Ubuntu 22.04, while a lone
    // or mismatched quote stays in the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    // The lengths must match too: "Win98x" against "Win98" runs out of b first and gives false.
    return i == a.size() && !b[i];
}

}  // namespace

OsRelease parseOsRelease(const std::string& text) {
    std::string pretty, name, version;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // Only the first '=' splits the line, so any later '=' stays in the value; keys must match
        // exactly, with no spaces or lower case.
        const std::string value = unquote(line.substr(eq + 1));
        // A key that appears twice takes its last value.
        if (key == "PRETTY_NAME") pretty = value;
        else if (key == "NAME") name = value;
        else if (key == "VERSION_ID") version = value;
    }
    OsRelease r;
    r.name = !pretty.empty() ? pretty : (!name.empty() ? name : "Linux");
    if (equalsIgnoringCase(r.name, "Win98")) r.name = "Linux";
    size_t i = 0;
    // Digits are read up to the first other character: "22.04" gives 22 and "rolling" gives 0. The
    // cap stops at six digits, so "1234567" gives 123456.
    while (i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])) && r.major < 100000) {
        r.major = r.major * 10 + (version[i] - '0');
        ++i;
    }
    return r;
}

OsRelease readOsRelease() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream f(path);
        if (!f) continue;
        std::ostringstream text;
        text << f.rdbuf();
        return parseOsRelease(text.str());
    }
    // Neither file opens: the name is "Linux" and the major version 0.
    return parseOsRelease({});
}

}  // namespace qor::platform
