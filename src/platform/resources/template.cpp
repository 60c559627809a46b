/*
 * Reads a template's name from its ObjectDef, which the header only declares.
 */
#include "platform/resources/template.h"

#include "platform/resources/object_def.h"

namespace platform {

const std::string& Template::name() const {
    return m_root->name;
}

} // namespace platform
