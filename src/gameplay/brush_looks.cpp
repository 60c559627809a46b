/*
 * Turns the JSON brush catalogue into a table of ink styles indexed by brush id. load fetches the
 * text and passes it to read, which empties the table, parses, and fills a slot for each entry
 * with a usable id; look then answers from the table. m_looks and m_listed grow together, the
 * second telling filled slots from gaps. Bad input costs the field, entry or file it stands in,
 * with a log line, and the default style takes its place.
 */
#include "gameplay/brush_looks.h"

#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace inkpass {
namespace {

using Json = nlohmann::json;

// More brushes than this is a broken file, not a catalogue.
constexpr int kMaxBrushId = 255;

// Made for one entry in read: file is a reference to the caller's string, so a Reader must not
// outlive it.
struct Reader {
    const std::string& file;
    const std::string where;

    void complain(const std::string& key, const char* what) const {
        Log::W(file + ": " + where + ": \"" + key + "\" " + what +
               "; the plain line's value is kept");
    }

    // Writes to into only after the checks pass, so an absent or refused field keeps the default
    // already there. Both bounds are allowed: taperMin takes 0 and 1, but 1.2 is logged and
    // dropped.
    void number(const Json& entry, const char* key, float& into, float low, float high) const {
        const auto it = entry.find(key);
        if (it == entry.end()) {
            return;
        }
        if (!it->is_number()) {
            complain(key, "is not a number");
            return;
        }
        const double value = it->get<double>();
        // The comparisons are false for NaN, so isfinite is what refuses it; the test runs on the
        // double, before narrowing to float.
        if (!std::isfinite(value) || value < low || value > high) {
            complain(key, "is out of range");
            return;
        }
        into = static_cast<float>(value);
    }
};

} // namespace

void BrushLooks::load() {
    const std::string file = platform::Application::dataPath() + kCatalogPath;
    const auto text = platform::readTextFile(file);
    if (!text) {
        Log::W(file + ": cannot be read; every brush draws the plain line");
        // Looks from an earlier load must not survive a failed one.
        m_looks.clear();
        m_listed.clear();
        return;
    }
    read(*text, file);
}

void BrushLooks::read(const std::string& text, const std::string& file) {
    m_looks.clear();
    m_listed.clear();
    Json root;
    try {
        root = platform::parseJson(text);
    } catch (const std::exception& error) {
        Log::W(file + ": not valid JSON (" + error.what() + "); every brush draws the plain line");
        return;
    }
    const auto brushes = root.is_object() ? root.find("brushes") : root.end();
    if (!root.is_object() || brushes == root.end() || !brushes->is_array()) {
        Log::W(file + ": no \"brushes\" list; every brush draws the plain line");
        return;
    }
    for (std::size_t i = 0; i < brushes->size(); ++i) {
        const Json& entry = (*brushes)[i];
        const std::string where = "brushes[" + std::to_string(i) + "]";
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        // An entry that is no object got entry.end() above and fails the first test.
        // is_number_integer refuses 2.0 and "2" before get is called.
        if (id == entry.end() || !id->is_number_integer() || id->get<long long>() < 0 ||
            id->get<long long>() > kMaxBrushId) {
            Log::W(file + ": " + where + " has no brush id from 0 to " +
                   std::to_string(kMaxBrushId) + "; skipped");
            continue;
        }
        const auto index = static_cast<std::size_t>(id->get<long long>());
        // Ids may come in any order and leave gaps: 0 then 5 gives six slots, with 1 to 4 unlisted
        // and drawn plain.
        if (index >= m_looks.size()) {
            m_looks.resize(index + 1);
            m_listed.resize(index + 1, false);
        }
        // Starts from the defaults, not from the slot, so a repeated id replaces the earlier entry
        // whole instead of merging with it.
        platform::InkStyle look;
        const Reader r{file, where};
        r.number(entry, "width", look.width, 0.0F, 1000.0F);
        r.number(entry, "texturePeriod", look.texturePeriod, 1.0F, 100000.0F);
        r.number(entry, "spacing", look.spacing, 0.0F, 100000.0F);
        r.number(entry, "taperStart", look.taperStart, 0.0F, 100000.0F);
        r.number(entry, "taperEnd", look.taperEnd, 0.0F, 100000.0F);
        r.number(entry, "taperMin", look.taperMin, 0.0F, 1.0F);
        r.number(entry, "speedFull", look.speedFull, 0.0F, 1e6F);
        r.number(entry, "speedWidth", look.speedWidth, 0.0F, 10.0F);
        r.number(entry, "speedSmoothing", look.speedSmoothing, 0.0F, 1.0F);
        r.number(entry, "nibAngle", look.nibAngle, -360.0F, 360.0F);
        r.number(entry, "nibMin", look.nibMin, 0.0F, 1.0F);
        r.number(entry, "jitter", look.jitter, 0.0F, 1.0F);
        r.number(entry, "hueCycle", look.hueCycle, 0.0F, 1e6F);
        if (const auto color = entry.find("color"); color != entry.end()) {
            // Four numbers or nothing: [1, 0, 0] is refused whole and the default colour stays.
            if (color->is_array() && color->size() == 4 &&
                std::all_of(color->begin(), color->end(),
                            [](const Json& c) { return c.is_number(); })) {
                look.color = {(*color)[0].get<float>(), (*color)[1].get<float>(),
                              (*color)[2].get<float>(), (*color)[3].get<float>()};
            } else {
                r.complain("color", "is not four numbers");
            }
        }
        if (const auto texture = entry.find("texture"); texture != entry.end()) {
            if (texture->is_string()) {
                // A missing picture is logged by the loader; the brush then draws solid.
                look.texture = platform::Resources::loadSprite(
                    texture->get<std::string>(), platform::Resources::PictureSize::Full);
            } else {
                r.complain("texture", "is not a picture path");
            }
        }
        if (m_listed[index]) {
            Log::W(file + ": " + where + ": brush " + std::to_string(index) +
                   " is listed twice; the later entry is used");
        }
        m_looks[index] = std::move(look);
        m_listed[index] = true;
    }
}

// The size test comes before m_listed is indexed, and a gap between listed ids also gives m_plain.
// A reference into the table can dangle after the next load or read, so look it up again then.
const platform::InkStyle& BrushLooks::look(int brushId) const {
    if (brushId < 0 || static_cast<std::size_t>(brushId) >= m_looks.size() ||
        !m_listed[static_cast<std::size_t>(brushId)]) {
        return m_plain;
    }
    return m_looks[static_cast<std::size_t>(brushId)];
}

} // namespace inkpass
