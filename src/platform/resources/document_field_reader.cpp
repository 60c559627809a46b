/*
 * Turns the JSON value of one component field into the C++ type its caller asks for. The plain
 * read methods test the JSON type first and, when it does not fit, log one line through mismatch()
 * and give back nothing. Colours and vectors share readNumbers(), while the asset readers take a
 * path from assetPath() and hand it to Resources. Lists are read by making a further reader for
 * each element, and references are only queued on the builder. All error lines pass through
 * error(), which adds the object path, component and field name.
 */
#include "platform/resources/document_field_reader.h"

#include "platform/resources/document_builder.h"
#include "platform/resources/resources.h"

#include <cmath>
#include <limits>
#include <utility>

namespace platform {

// Invalid UTF-8 is replaced while dumping, because the default handler would throw in the middle
// of reporting an error. The text is cut at 40 bytes, so with the dots the result has at most 43.
std::string describeJson(const nlohmann::json& value) {
    constexpr std::size_t kMaxLength = 40;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

// Only the field name is owned; the builder, both path strings and the JSON value are held by
// reference and must outlive the reader. The name is a copy because forEachElement() composes a
// new one for each element.
DocumentFieldReader::DocumentFieldReader(DocumentBuilder& builder, const std::string& objectPath,
                                         const std::string& component, std::string field,
                                         const nlohmann::json& value)
    : m_builder(builder), m_objectPath(objectPath), m_component(component),
      m_field(std::move(field)), m_value(value) {}

void DocumentFieldReader::error(std::string_view message) {
    m_builder.fieldError(m_objectPath, m_component, m_field, message);
}

// The value is shown shortened: 2.5 read by readInt() gives "expected a whole number, got 2.5".
void DocumentFieldReader::mismatch(std::string_view expected) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += describeJson(m_value);
    error(message);
}

std::optional<bool> DocumentFieldReader::readBool() {
    if (m_value.is_boolean()) {
        return m_value.get<bool>();
    }
    mismatch("true or false");
    return std::nullopt;
}

// Goes through double, so 3.0 is accepted as 3 while 2.5 is refused.
std::optional<int> DocumentFieldReader::readInt() {
    if (m_value.is_number()) {
        const double number = m_value.get<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined behaviour.
        if (std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    mismatch("a whole number");
    return std::nullopt;
}

namespace {

/// A float the JSON number fits, or nothing: 1e39 would become infinity.
std::optional<float> asFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Compared as double, before narrowing, so the cast below only sees values a float can hold.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

} // namespace

std::optional<float> DocumentFieldReader::readFloat() {
    if (auto number = asFloat(m_value)) {
        return number;
    }
    // asFloat() fails for two reasons, and the type is looked at again so the line can tell a
    // number that is too large from a value that is no number.
    mismatch(m_value.is_number() ? "a number within float range" : "a number");
    return std::nullopt;
}

std::optional<std::string> DocumentFieldReader::readString() {
    if (m_value.is_string()) {
        return m_value.get<std::string>();
    }
    mismatch("a string");
    return std::nullopt;
}

// All or nothing: one bad element discards the numbers read so far, so callers may index the
// result up to `minSize` without further checks. The error line shows the whole array, not the
// element at fault, and is logged once.
std::optional<std::vector<float>> DocumentFieldReader::readNumbers(std::size_t minSize,
                                                                   std::size_t maxSize,
                                                                   std::string_view expected) {
    if (m_value.is_array() && m_value.size() >= minSize && m_value.size() <= maxSize) {
        std::vector<float> numbers;
        for (const auto& element : m_value) {
            const auto number = asFloat(element);
            if (!number) {
                mismatch(element.is_number() ? std::string(expected) + " within float range"
                                             : std::string(expected));
                return std::nullopt;
            }
            numbers.push_back(*number);
        }
        return numbers;
    }
    mismatch(expected);
    return std::nullopt;
}

std::optional<Color> DocumentFieldReader::readColor() {
    auto n = readNumbers(3, 4, "a colour [r, g, b, a]");
    if (!n) {
        return std::nullopt;
    }
    // Alpha may be left out and is then opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    return Color{(*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0F};
}

std::optional<Vector2> DocumentFieldReader::readVector2() {
    auto n = readNumbers(2, 2, "[x, y]");
    if (!n) {
        return std::nullopt;
    }
    return Vector2{(*n)[0], (*n)[1]};
}

std::optional<Vector3> DocumentFieldReader::readVector3() {
    auto n = readNumbers(2, 3, "[x, y, z]");
    if (!n) {
        return std::nullopt;
    }
    // Two numbers are enough, with z then 0: [4, 5] becomes (4, 5, 0).
    return Vector3{(*n)[0], (*n)[1], n->size() == 3 ? (*n)[2] : 0.0F};
}

std::optional<Vector4> DocumentFieldReader::readVector4() {
    auto n = readNumbers(4, 4, "[x, y, z, w]");
    if (!n) {
        return std::nullopt;
    }
    return Vector4{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// The result is the position in `choices`, so the order of that list carries the meaning and must
// agree with what the caller maps the index to. With "left" and "right", the value "right" gives
// 1. The comparison is exact, including case.
std::optional<int>
DocumentFieldReader::readChoice(std::initializer_list<std::string_view> choices) {
    std::string expected = "one of";
    int index = 0;
    for (std::string_view choice : choices) {
        // The type test has to come first, as get_ref() throws when the value is not a string.
        if (m_value.is_string() && m_value.get_ref<const std::string&>() == choice) {
            return index;
        }
        // The list of choices grows as they are ruled out, so it is complete when the loop ends
        // without a match and mismatch() needs it.
        expected += index == 0 ? " \"" : ", \"";
        expected += choice;
        expected += '"';
        ++index;
    }
    mismatch(expected);
    return std::nullopt;
}

std::optional<std::string> DocumentFieldReader::assetPath() {
    if (m_value.is_null()) {
        return std::nullopt;
    }
    // Null has already left silently as a way to say "no asset"; any other non-string is a mistake
    // in the document and is logged.
    if (!m_value.is_string()) {
        mismatch("an asset path");
        return std::nullopt;
    }
    return m_value.get<std::string>();
}

void DocumentFieldReader::missingAsset(const std::string& path, std::string_view kind) {
    std::string message = "no ";
    message += kind;
    message += " \"";
    message += path;
    message += "\" under the asset root";
    error(message);
}

// A null result has three causes: a null value, a value that is no string, and a failed load. The
// last two are logged, the first is not. The other asset readers follow the same pattern.
std::shared_ptr<Sprite> DocumentFieldReader::readSprite() {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto sprite = Resources::loadSprite(*path);
    if (!sprite) {
        missingAsset(*path, "picture");
    }
    return sprite;
}

std::shared_ptr<Texture2D> DocumentFieldReader::readTexture() {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto texture = Resources::loadTexture(*path);
    if (!texture) {
        missingAsset(*path, "picture");
    }
    return texture;
}

// The point size comes from the caller and not from this value, which holds only the path.
std::shared_ptr<Font> DocumentFieldReader::readFont(int pointSize) {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto font = Resources::loadFont(*path, pointSize);
    if (!font) {
        missingAsset(*path, "font");
    }
    return font;
}

std::shared_ptr<AudioClip> DocumentFieldReader::readAudioClip() {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto clip = Resources::loadAudioClip(*path);
    if (!clip) {
        missingAsset(*path, "audio clip");
    }
    return clip;
}

std::shared_ptr<Material> DocumentFieldReader::readMaterial() {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto material = Resources::loadMaterial(*path);
    if (!material) {
        missingAsset(*path, "material");
    }
    return material;
}

std::shared_ptr<Template> DocumentFieldReader::readTemplate() {
    auto path = assetPath();
    if (!path) {
        return nullptr;
    }
    auto loaded = Resources::loadTemplate(*path);
    if (!loaded) {
        missingAsset(*path, "template");
    }
    return loaded;
}

// Returns true for any array, even an empty one or one whose elements reported errors; false means
// only that the value was no list.
bool DocumentFieldReader::forEachElement(const std::function<void(FieldReader& element)>& each) {
    if (!m_value.is_array()) {
        mismatch("a list");
        return false;
    }
    for (std::size_t i = 0; i < m_value.size(); ++i) {
        // The index becomes part of the name, so an error points at the element: "items[2]", or
        // "rows[1][0]" for a list in a list. The reader lives for one turn of the loop, so the
        // callback must not keep a reference to it.
        DocumentFieldReader element(m_builder, m_objectPath, m_component,
                                    m_field + "[" + std::to_string(i) + "]", m_value[i]);
        each(element);
    }
    return true;
}

// Checks the shape of a reference and queues it; nothing is looked up here. A null value queues
// nothing, so `resolve` is never called for it.
void DocumentFieldReader::deferReference(std::function<bool(GameObject&, Component*)> resolve) {
    if (m_value.is_null()) {
        return;
    }
    // m_value.end() stands for both "not an object" and "no such key", so one test below covers
    // the two.
    const auto target = m_value.is_object() ? m_value.find("ref") : m_value.end();
    if (target == m_value.end() || !target->is_string()) {
        mismatch("a reference {\"ref\": \"Object/Path\"}");
        return;
    }
    std::string componentType;
    // The component name is optional and stays empty when the key is absent. When present it must
    // be a string, otherwise the whole reference is dropped rather than queued without it.
    if (auto named = m_value.find("component"); named != m_value.end()) {
        if (!named->is_string()) {
            mismatch("a reference whose \"component\" is a type name");
            return;
        }
        componentType = named->get<std::string>();
    }
    m_builder.m_references.push_back(DocumentBuilder::PendingReference{
        m_objectPath, m_component, m_field, target->get<std::string>(), std::move(componentType),
        std::move(resolve)});
}

} // namespace platform
