#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace platform {

/// A loaded template (prefab): one object tree in the document form, kept as parsed JSON and
/// built into live objects by Resources::instantiate.
class Template {
public:
    Template(std::string path, std::string file, nlohmann::json root)
        : m_path(std::move(path)), m_file(std::move(file)), m_root(std::move(root)) {}

    /// The asset path it was loaded from ("Levels/ImageAnswers7").
    [[nodiscard]] const std::string& path() const { return m_path; }
    /// The file, as error lines name it ("Levels/ImageAnswers7.prefab.json").
    [[nodiscard]] const std::string& file() const { return m_file; }
    [[nodiscard]] const nlohmann::json& root() const { return m_root; }
    [[nodiscard]] std::string name() const;

private:
    std::string m_path;
    std::string m_file;
    nlohmann::json m_root;
};

} // namespace platform
