#pragma once
// The report view's context menu: the view's own entries, then the report copied as text,
// Markdown, BBCode or HTML, or as the battle's one-line summary, and saved to a file in the
// format its name's extension gives.

#include <functional>
#include <string>

class QPlainTextEdit;

namespace torvik {

// From now on a right click on `report` opens that menu. `summary` gives the one-line summary of
// the battle the view shows, or an empty text when it shows none (its entry is then off).
void addReportShareMenu(QPlainTextEdit* report, std::function<std::string()> summary = {});

} // namespace torvik
