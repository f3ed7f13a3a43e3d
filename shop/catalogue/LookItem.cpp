/*
 * Reads a look from JSON: the shared shop fields first, then its outfit index.
 */
#include "shop/catalogue/LookItem.h"

#include "physics/JsonFields.h"

LookItem LookItem::FromJson(const nlohmann::ordered_json& j) {
    LookItem l;
    l.ReadCommon(j);
    int value = 0;
    json_fields::Read(j, "lookIndex", value);
    l.lookIndex = value;
    return l;
}
