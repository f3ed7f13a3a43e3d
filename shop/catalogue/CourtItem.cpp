#include "shop/catalogue/CourtItem.h"

#include <stdexcept>

#include "physics/JsonFields.h"
#include "players/data/DataJson.h"

CourtItem CourtItem::FromJson(const nlohmann::ordered_json& j) {
    CourtItem c;
    c.ReadCommon(j);
    data_json::ReadString(j, "textureName", c.textureName);
    // The name is looked up under the court textures' folder; it must not leave it.
    if (c.textureName.find("..") != std::string::npos || c.textureName.find('/') != std::string::npos)
        throw std::invalid_argument("textureName: must be a plain texture name");
    return c;
}
