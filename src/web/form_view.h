#pragma once
// What the page's form shows for a battle file, all from the core: the complete battle, which
// slots can take a count, the pictures, hints, cost and upkeep of each side, the building
// places and what the building choice still offers, the parameters as the dialog shows them;
// and the catalogue of names and limits the form's controls are built from.

#include <string>

namespace torvik::web {

// JSON text: {"error": message} for a refused file, else the view (see form_view.cpp).
std::string formView(const std::string& battleFile, char decimalSeparator);

// JSON text: factions, unit classes, terrains, levels and the limits of every field.
std::string formCatalogue();

} // namespace torvik::web
