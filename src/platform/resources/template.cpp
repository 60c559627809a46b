#include "platform/resources/template.h"

namespace platform {

std::string Template::name() const {
    const auto name = m_root.find("name");
    return name != m_root.end() && name->is_string() ? name->get<std::string>() : std::string();
}

} // namespace platform
