/*
 * Turns an ad's callback record into ordered JSON and one-line text; bytes that are not valid
 * UTF-8 are replaced there, where a plain dump would throw.
 */
#include "platform/sdk/ad_callback_info.h"

namespace platform {

nlohmann::ordered_json AdCallbackInfo::toJson() const {
    nlohmann::ordered_json json;
    json["network_id"] = networkId;
    json["adsource_id"] = adSourceId;
    json["placement_id"] = placementId;
    json["scenario_id"] = scenarioId;
    json["format"] = format;
    json["show_id"] = showId;
    return json;
}

std::string AdCallbackInfo::toJsonText() const {
    return toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace platform
