/*
 * Loads and saves the flash store as text lines "axis N key=value ...". Loading rebuilds each
 * listed axis from factory values and then sets the keys it knows. Saving writes every axis and
 * key of the map into a fresh file, which is then renamed over the old one.
 */
#include "statefile.h"

#include "textwords.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace smcsim {

FlashStore loadFlashStore(const std::string &path) {
    FlashStore store;
    std::ifstream in(path);
    std::string line;
    // A missing file gives no lines, so the store comes back empty; the "#" header line fails the
    // "axis" test and is skipped.
    while (std::getline(in, line)) {
        const auto words = splitWords(line);
        if (words.size() < 2 || words[0] != "axis")
            continue;
        const auto axis = parseInteger(words[1]);
        if (!axis)
            continue;
        ParamSet &params = store[static_cast<int>(*axis)];
        // Resetting here means that when an axis number appears twice, only its last line counts.
        params = factoryParams();
        for (std::size_t i = 2; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = words[i].substr(0, eq);
            const auto value = parseNumber(words[i].substr(eq + 1));
            if (value && findParam(key))
                params[key] = *value;
        }
    }
    return store;
}

// Written beside the target and renamed over it, so a crash never leaves half a file.
bool saveFlashStore(const std::string &path, const FlashStore &store) {
    std::ostringstream text;
    text << "# smcsim flash contents\n";
    for (const auto &[axis, params] : store) {
        text << "axis " << axis;
        for (const auto &[key, value] : params) {
            char buf[64];
            const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr; // round-trips exactly
            text << ' ' << key << '=' << std::string_view(buf, end - buf);
        }
        text << '\n';
    }
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << text.str();
        // A failed open or write returns false before the rename, so the old file stays as it was.
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace smcsim
