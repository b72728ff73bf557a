/*
 * Holds the source format in ordinary controls and reads it back from them each time format() is
 * called. The separator is the exception: its box may hold half-typed text, so the last usable
 * character is kept in separator_value_. A user's change runs from a control through the
 * connections made in the constructor to formatChanged, while setFormat writes a whole format the
 * other way, into the controls. Radio buttons and encoding items are matched to kSourceTypes and
 * kEncodingChoices by index, so the tables here must keep the order of those lists.
 */
#include "ui/source_type_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quenlo {
namespace {

// The texts of one radio button. The & in `text` marks its shortcut letter, and the explanation is
// used twice: as the button's tooltip and as the grey label in its row.
struct TypeRow {
  const char* name;  // object name
  const char* text;
  const char* explanation;
};
// In kSourceTypes order.
constexpr std::array<TypeRow, kSourceTypes.size()> kTypeRows = {{
    {"FixedColumns", "&Fixed columns", "Every field stands in the same characters of every line."},
    {"Words", "&Words", "Fields are separated by spaces or tabs (Cabrillo logs)."},
    {"Csv", "&CSV, separated by", "Fields lie between separators, as a spreadsheet saves them."},
}};

// How the window names each encoding, in kEncodingChoices order.
constexpr std::array<const char*, kEncodingChoices.size()> kEncodingNames = {
    "auto", "UTF-8", "Latin-1 (ISO 8859-1)", "Windows-1252"};

// Offered in the separator list; any other single character may be typed.
constexpr std::array<const char*, 5> kSeparators = {",", ";", "tab", "|", ":"};

const QColor kProblem(192, 0, 0);

// Narrower than ParseSeparator: a double quote and bytes outside ASCII are refused as well. So ";"
// gives ';', while "\"" gives none and the separator in use stays.
std::optional<char> UsableSeparator(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const std::optional<char> separator = ParseSeparator(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
  // The cast matters where char is signed: there a byte such as 0xE9 is negative and would pass a
  // plain comparison with 0x80.
  if (!separator || *separator == '"' || static_cast<unsigned char>(*separator) >= 0x80) return std::nullopt;
  return separator;
}

}  // namespace

// Searches by value, as an encoding's number need not be its place in the list. The "auto" entry
// holds no encoding and so matches none.
QString EncodingName(Encoding encoding) {
  for (std::size_t i = 0; i < kEncodingChoices.size(); ++i) {
    if (kEncodingChoices[i].value == encoding) return QString::fromLatin1(kEncodingNames[i]);
  }
  // An encoding that is not in the list gets an empty name.
  return {};
}

// Builds the controls first and connects them last, so filling the lists and checking the first
// button report no change while the window is half built.
SourceTypeWindow::SourceTypeWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Source type"));
  setModal(false);

  auto* cut = new QGroupBox(QStringLiteral("How a line is cut into fields"), this);
  auto* cut_layout = new QGridLayout(cut);
  // The group's ids are the row numbers, and its one signal stands for all the buttons.
  auto* types = new QButtonGroup(this);
  for (std::size_t i = 0; i < kTypeRows.size(); ++i) {
    types_[i] = new QRadioButton(QString::fromLatin1(kTypeRows[i].text), cut);
    types_[i]->setObjectName(QString::fromLatin1(kTypeRows[i].name));
    types_[i]->setToolTip(QString::fromLatin1(kTypeRows[i].explanation));
    types->addButton(types_[i], static_cast<int>(i));
    // The grid has the buttons in column 0, the separator box in column 1 and the explanations in
    // column 2.
    cut_layout->addWidget(types_[i], static_cast<int>(i), 0, Qt::AlignLeft);
    auto* explanation = new QLabel(QString::fromLatin1(kTypeRows[i].explanation), cut);
    explanation->setWordWrap(true);
    explanation->setEnabled(false);
    cut_layout->addWidget(explanation, static_cast<int>(i), 2);
  }
  separator_ = new QComboBox(cut);
  separator_->setObjectName(QStringLiteral("Separator"));
  separator_->setEditable(true);
  // Without this, Enter in the box would add the typed text to the list of separators.
  separator_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* separator : kSeparators) separator_->addItem(QString::fromLatin1(separator));
  separator_->setToolTip(QStringLiteral("One character, or \"tab\""));
  separator_->setMaximumWidth(70);
  // Row 2 is the CSV row of kTypeRows, so the box follows the words "CSV, separated by". Moving
  // that row in the table means changing this number too.
  cut_layout->addWidget(separator_, 2, 1);
  separator_problem_ = new QLabel(cut);
  separator_problem_->setObjectName(QStringLiteral("SeparatorProblem"));
  QPalette problem_colors = separator_problem_->palette();
  problem_colors.setColor(QPalette::WindowText, kProblem);
  separator_problem_->setPalette(problem_colors);
  separator_problem_->setWordWrap(true);
  separator_problem_->hide();
  // Below the three type rows and across all three columns, so a long message can wrap over the
  // full width.
  cut_layout->addWidget(separator_problem_, 3, 0, 1, 3);
  cut_layout->setColumnStretch(2, 1);
  // One type is checked from the start, so format() finds a choice before the user has made one.
  types_[0]->setChecked(true);

  auto* read = new QGroupBox(QStringLiteral("Which lines, and how they are read"), this);
  auto* read_layout = new QFormLayout(read);
  prefix_ = new QLineEdit(read);
  prefix_->setObjectName(QStringLiteral("LinePrefix"));
  prefix_->setPlaceholderText(QStringLiteral("every line, e.g. QSO: for Cabrillo"));
  prefix_->setToolTip(QStringLiteral("Only lines that begin with this text are contacts; every other line goes "
                                     "to the .bad file unchanged."));
  read_layout->addRow(QStringLiteral("Only lines that &begin with:"), prefix_);
  encoding_ = new QComboBox(read);
  encoding_->setObjectName(QStringLiteral("Encoding"));
  for (const char* name : kEncodingNames) encoding_->addItem(QString::fromLatin1(name));
  encoding_->setToolTip(QStringLiteral("auto: UTF-8 when the log begins with a byte-order mark, or is valid UTF-8 "
                                       "holding a letter beyond ASCII; otherwise one byte per character, shown as "
                                       "Windows-1252."));
  read_layout->addRow(QStringLiteral("&Encoding:"), encoding_);

  auto* buttons = new QDialogButtonBox(this);
  auto* browse = buttons->addButton(QStringLiteral("&Source file..."), QDialogButtonBox::ActionRole);
  browse->setObjectName(QStringLiteral("Browse"));
  auto* detect = buttons->addButton(QStringLiteral("&Detect columns"), QDialogButtonBox::ActionRole);
  detect->setObjectName(QStringLiteral("Detect"));
  detect->setToolTip(QStringLiteral("Find the shape, columns and choices of the loaded log and mark them (Ctrl+D)"));
  auto* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName(QStringLiteral("Close"));
  // Enter in a box closes the window; it never opens the file dialog.
  browse->setAutoDefault(false);
  detect->setAutoDefault(false);
  close->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cut);
  layout->addWidget(read);
  layout->addWidget(buttons);

  // Choosing another type toggles two buttons, the old one off and the new one on. Only the one
  // going on counts, or a single click would be reported twice.
  connect(types, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (!checked) return;
    showEnabled();
    emit formatChanged();
  });
  // The separator takes a detour through separatorEdited, since a text being typed may not be
  // usable yet; the other controls report directly.
  connect(separator_, &QComboBox::currentTextChanged, this, &SourceTypeWindow::separatorEdited);
  connect(prefix_, &QLineEdit::textChanged, this, &SourceTypeWindow::formatChanged);
  connect(encoding_, &QComboBox::currentIndexChanged, this, &SourceTypeWindow::formatChanged);
  connect(browse, &QPushButton::clicked, this, &SourceTypeWindow::sourceFileWanted);
  connect(detect, &QPushButton::clicked, this, &SourceTypeWindow::detectWanted);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // The first button was checked before the connections existed, so the separator box has not been
  // greyed yet.
  showEnabled();
}

SourceFormat SourceTypeWindow::format() const {
  SourceFormat format;
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (types_[i]->isChecked()) format.type = kSourceTypes[i].value;
  }
  // Not the text of the box, which may be unusable at this moment.
  format.separator = separator_value_;
  format.linePrefix = prefix_->text().toUtf8().toStdString();
  // currentIndex() is -1 when nothing is selected; that counts as 0, "auto".
  format.encoding = kEncodingChoices[static_cast<std::size_t>(std::max(0, encoding_->currentIndex()))].value;
  return format;
}

// Setting the format already held does nothing and reports nothing, so a listener of formatChanged
// may hand the same format back without starting a loop.
void SourceTypeWindow::setFormat(const SourceFormat& format) {
  if (format == this->format()) return;
  {
    // One change, reported once.
    const QSignalBlocker quiet_separator(separator_);
    const QSignalBlocker quiet_prefix(prefix_);
    const QSignalBlocker quiet_encoding(encoding_);
    for (std::size_t i = 0; i < types_.size(); ++i) {
      const QSignalBlocker quiet(types_[i]);
      types_[i]->setChecked(kSourceTypes[i].value == format.type);
    }
    // With the box's signals blocked separatorEdited does not run, so its work is done here: the
    // value is stored and an old message is taken away.
    separator_value_ = format.separator;
    separator_->setCurrentText(QString::fromStdString(SeparatorName(format.separator)));
    separator_problem_->clear();
    separator_problem_->hide();
    prefix_->setText(QString::fromUtf8(format.linePrefix.data(), static_cast<qsizetype>(format.linePrefix.size())));
    for (std::size_t i = 0; i < kEncodingChoices.size(); ++i) {
      if (kEncodingChoices[i].value == format.encoding) encoding_->setCurrentIndex(static_cast<int>(i));
    }
  }
  showEnabled();
  emit formatChanged();
}

// Only the words of item 0 change, not the chosen index, and the connection listens to the index
// alone. A newly found encoding is therefore not reported as a change of format.
void SourceTypeWindow::setFoundEncoding(std::optional<Encoding> found) {
  encoding_->setItemText(0, found ? QStringLiteral("auto (this log: %1)").arg(EncodingName(*found))
                                  : QStringLiteral("auto"));
}

// Joins the parts with a middle dot and leaves out a prefix that is empty. Words without a prefix,
// with "auto" chosen and Windows-1252 found, give "Source type: words · auto: Windows-1252".
QString SourceTypeWindow::Summary(const SourceFormat& format, std::optional<Encoding> read) {
  QStringList parts;
  switch (format.type) {
    case SourceType::kFixed:
      parts << QStringLiteral("fixed columns");
      break;
    case SourceType::kWords:
      parts << QStringLiteral("words");
      break;
    case SourceType::kCsv:
      parts << QStringLiteral("CSV (%1)").arg(QString::fromStdString(SeparatorName(format.separator)));
      break;
  }
  if (!format.linePrefix.empty()) {
    parts << QStringLiteral("%1 lines").arg(QString::fromUtf8(format.linePrefix.data(),
                                                              static_cast<qsizetype>(format.linePrefix.size())));
  }
  // The name comes from `read` even when an encoding was chosen, so a caller passes the chosen one
  // there too. "auto: " goes before it only when the encoding was found and not chosen.
  if (format.encoding || !read) {
    parts << (read ? EncodingName(*read) : QStringLiteral("auto"));
  } else {
    parts << QStringLiteral("auto: %1").arg(EncodingName(*read));
  }
  return QStringLiteral("Source type: ") + parts.join(QStringLiteral(" \u00B7 "));
}

// Applies a usable separator at once and otherwise keeps the one in use. With ';' in use, a typed
// double quote shows the message and format() still gives ';'; a '|' typed in its place hides the
// message and is reported.
void SourceTypeWindow::separatorEdited() {
  if (const std::optional<char> separator = UsableSeparator(separator_->currentText())) {
    separator_problem_->clear();
    separator_problem_->hide();
    // Coming back from a refused text to the separator in use clears the message but changes no
    // format.
    if (*separator == separator_value_) return;
    separator_value_ = *separator;
    emit formatChanged();
    return;
  }
  separator_problem_->setText(QStringLiteral("The separator is one character other than a double quote, or \"tab\"; "
                                             "still in use: %1")
                                  .arg(QString::fromStdString(SeparatorName(separator_value_))));
  separator_problem_->show();
}

// The separator box is enabled only while CSV is the type chosen. Its value is kept while it is
// grey, so it is there again when CSV is chosen later.
void SourceTypeWindow::showEnabled() {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    if (kSourceTypes[i].value == SourceType::kCsv) separator_->setEnabled(types_[i]->isChecked());
  }
}

}  // namespace quenlo
