#pragma once

#include "platform/registry/field_reader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class DocumentBuilder;

/// The FieldReader of one field in a document being built: type checks and asset loads
/// report through the builder, references are queued on it.
class DocumentFieldReader final : public FieldReader {
public:
    DocumentFieldReader(DocumentBuilder& builder, const std::string& objectPath,
                        const std::string& component, std::string field,
                        const nlohmann::json& value);

    [[nodiscard]] const std::string& fieldName() const override { return m_field; }

    [[nodiscard]] std::optional<bool> readBool() override;
    [[nodiscard]] std::optional<int> readInt() override;
    [[nodiscard]] std::optional<float> readFloat() override;
    [[nodiscard]] std::optional<std::string> readString() override;
    [[nodiscard]] std::optional<Color> readColor() override;
    [[nodiscard]] std::optional<Vector2> readVector2() override;
    [[nodiscard]] std::optional<Vector3> readVector3() override;
    [[nodiscard]] std::optional<Vector4> readVector4() override;
    [[nodiscard]] std::optional<int>
    readChoice(std::initializer_list<std::string_view> choices) override;

    [[nodiscard]] std::shared_ptr<Sprite> readSprite() override;
    [[nodiscard]] std::shared_ptr<Texture2D> readTexture() override;
    [[nodiscard]] std::shared_ptr<Font> readFont(int pointSize) override;
    [[nodiscard]] std::shared_ptr<AudioClip> readAudioClip() override;
    [[nodiscard]] std::shared_ptr<Material> readMaterial() override;
    [[nodiscard]] std::shared_ptr<Template> readTemplate() override;

    bool forEachElement(const std::function<void(FieldReader& element)>& each) override;
    void error(std::string_view message) override;

protected:
    void deferReference(std::function<bool(GameObject&, Component*)> resolve) override;

private:
    void mismatch(std::string_view expected);
    /// Up to `maxSize` numbers of an array with at least `minSize`; nothing (logged) otherwise.
    [[nodiscard]] std::optional<std::vector<float>>
    readNumbers(std::size_t minSize, std::size_t maxSize, std::string_view expected);
    /// The asset path the value names; nothing for null (silently) or a non-string (logged).
    [[nodiscard]] std::optional<std::string> assetPath();
    void missingAsset(const std::string& path, std::string_view kind);

    DocumentBuilder& m_builder;
    const std::string& m_objectPath;
    const std::string& m_component;
    std::string m_field;
    const nlohmann::json& m_value;
};

/// A short form of a JSON value for error lines.
[[nodiscard]] std::string describeJson(const nlohmann::json& value);

} // namespace platform
