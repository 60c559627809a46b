#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform {

struct ObjectDef;

/// A loaded template (prefab): one object tree, parsed and checked once when it loads, built
/// into live objects by Resources::instantiate as often as asked.
class Template {
public:
    Template(std::string path, std::string file, std::shared_ptr<const ObjectDef> root)
        : m_path(std::move(path)), m_file(std::move(file)), m_root(std::move(root)) {}

    /// The asset path it was loaded from ("Levels/ImageAnswers7").
    [[nodiscard]] const std::string& path() const { return m_path; }
    /// The file, as error lines name it ("Levels/ImageAnswers7.prefab.json").
    [[nodiscard]] const std::string& file() const { return m_file; }
    [[nodiscard]] const ObjectDef& root() const { return *m_root; }
    [[nodiscard]] const std::string& name() const;

    /// Whether a copy was built already: its field errors were reported then, and later copies
    /// do not repeat them.
    [[nodiscard]] bool built() const { return m_built; }
    void markBuilt() const { m_built = true; }

private:
    std::string m_path;
    std::string m_file;
    std::shared_ptr<const ObjectDef> m_root;
    mutable bool m_built = false;
};

} // namespace platform
