#pragma once
// The report view's context menu: the view's own entries, then the report copied as text,
// Markdown, BBCode or HTML, and saved to a file in the format its name's extension gives.

class QPlainTextEdit;

namespace torvik {

// From now on a right click on `report` opens that menu.
void addReportShareMenu(QPlainTextEdit* report);

} // namespace torvik
