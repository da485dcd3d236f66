// The binder's fields: labels, edits, combos, ticks and bars, and a field
// beside its caption.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "qt/binder.h"
#include "qt/bindertools.h"
#include "qt/dateedit.h"

namespace vxqt {

using namespace binding;

namespace {

// A captioned field's width, and the most a field widens to for its text.
constexpr int kFieldWidth = 110;
constexpr int kWideFieldWidth = 300;

}  // namespace

QWidget* Binder::BuildLabel(vx::Control& control, QWidget* parent) {
  auto& label = static_cast<vx::Label&>(control);
  auto* w = new QLabel(parent);
  w->setWordWrap(true);
  if (label.Link) {
    w->setCursor(Qt::PointingHandCursor);
    w->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(w, &QLabel::linkActivated, w, [this, &label](const QString&) { Call([&] { label.Click(); }); });
  }
  // Only the program's own links are markup; every other caption is
  // plain text, whatever a file put into it.
  w->setTextFormat(label.Link ? Qt::RichText : Qt::PlainText);
  Track(control, w, [w, &label] {
    const QString text = Q(label.Caption());
    w->setText(label.Link ? "<a href=\"#\" style=\"color:#1a56db\">" + text.toHtmlEscaped() + "</a>" : text);
    // Plain labels keep the look of their surroundings.
    const vx::Color c = label.FontColor();
    if (label.Link || (c == vx::kBlack && !label.Bold)) w->setStyleSheet({});
    else w->setStyleSheet(QString("color: rgb(%1, %2, %3);%4").arg(c.R).arg(c.G).arg(c.B).arg(label.Bold ? " font-weight: bold;" : ""));
  });
  return w;
}

QWidget* Binder::BuildEdit(vx::Control& control, QWidget* parent) {
  auto& edit = static_cast<vx::Edit&>(control);
  if (edit.DateInput) return BuildDateEdit(edit, parent);
  auto* w = new QLineEdit(parent);
  QObject::connect(w, &QLineEdit::textEdited, w,
                   [this, &edit](const QString& text) { Call([&] { edit.SetText(text.toStdString()); }); });
  w->installEventFilter(new KeyFilterObject(w, [this, &edit](std::string& key) {
    bool pass = true;
    Call([&] { pass = edit.FilterKey(key); });
    return pass;
  }));
  w->installEventFilter(new FocusObject(
      w, [this, &edit] { Call([&] { edit.Enter(); }); }, [this, &edit] { Call([&] { edit.Exit(); }); }));
  w->installEventFilter(new KeyUpObject(w, [this, &edit](int key) { Call([&] { edit.KeyUp(key); }); }));
  Track(control, w, [w, &edit] {
    if (w->text().toStdString() != edit.Text()) {
      w->setText(Q(edit.Text()));
      ShowStart(w);
    }
    ShowReadOnly(w, edit.ReadOnly());
  });
  return w;
}

QWidget* Binder::BuildDateEdit(vx::Edit& edit, QWidget* parent) {
  auto* w = new DateLineEdit(parent, [this, &edit](const QString& typed) {
    bool taken = false;
    Call([&] { taken = edit.TakeDate(typed.toStdString()); });
    return taken;
  });
  w->OnEnter = [this, &edit] { Call([&] { edit.Enter(); }); };
  w->OnExit = [this, &edit] { Call([&] { edit.Exit(); }); };
  // Text of another form (an old file's) shows as it stands.
  Track(edit, w, [w, &edit] {
    w->ShowText(Q(edit.Text()));
    ShowReadOnly(w, edit.ReadOnly());
  });
  return w;
}

QWidget* Binder::BuildMemo(vx::Control& control, QWidget* parent) {
  auto& memo = static_cast<vx::Memo&>(control);
  auto* w = new QPlainTextEdit(parent);
  QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w, &memo] {
    std::vector<std::string> lines = vx::MemoLines(w->toPlainText().toStdString());
    Call([&] { memo.SetLines(std::move(lines)); });
  });
  Track(control, w, [w, &memo] {
    const QString text = QString::fromStdString(vx::MemoText(memo.Lines()));
    if (w->toPlainText() != text) w->setPlainText(text);
  });
  return w;
}

QWidget* Binder::BuildComboBox(vx::Control& control, QWidget* parent) {
  auto& combo = static_cast<vx::ComboBox&>(control);
  auto* w = new QComboBox(parent);
  w->setEditable(combo.Editable);
  w->setMinimumWidth(140);
  w->installEventFilter(new WheelWhenFocusedObject(w));
  if (combo.OpenOnClick && w->lineEdit()) w->lineEdit()->installEventFilter(new OpenOnClickObject(w));
  QObject::connect(w, &QComboBox::activated, w,
                   [this, &combo](int index) { Call([&] { combo.SetItemIndex(index); }); });
  if (combo.Editable) {
    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                     [this, &combo](const QString& text) { Call([&] { combo.SetText(text.toStdString()); }); });
    // The combo keeps the focus and hands typed keys to its line edit.
    w->installEventFilter(new KeyFilterObject(w, [this, &combo](std::string& key) {
      bool pass = true;
      Call([&] { pass = combo.FilterKey(key); });
      return pass;
    }));
    w->installEventFilter(
        new KeyUpObject(w, [this, &combo](int key) { Call([&] { combo.KeyUp(key); }); }));
    // The line edit has the focus while typing; the combo's own focus
    // events come as it is entered and left.
    w->installEventFilter(new FocusObject(
        w, [this, &combo] { Call([&] { combo.Enter(); }); }, [this, &combo] { Call([&] { combo.Exit(); }); }));
  }
  Track(control, w, [w, &combo] {
    QStringList items = ToList(combo.Items());
    QStringList shown;
    for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
    if (shown != items) {
      w->clear();
      w->addItems(items);
    }
    w->setCurrentIndex(combo.ItemIndex());
    // A list-only combo shows a text that is none of its items (a file's
    // from another language) in place of an item.
    if (!combo.Editable) w->setPlaceholderText(combo.ItemIndex() < 0 ? Q(combo.Text()) : QString());
    if (combo.Editable && w->currentText().toStdString() != combo.Text()) w->setEditText(Q(combo.Text()));
    if (combo.Editable && w->lineEdit()) ShowStart(w->lineEdit());
    w->setMaxVisibleItems(std::max(1, combo.DropDownCount));
  });
  return w;
}

QWidget* Binder::BuildCheckBox(vx::Control& control, QWidget* parent) {
  auto& check = static_cast<vx::CheckBox&>(control);
  QAbstractButton* w = check.Radio ? static_cast<QAbstractButton*>(new QRadioButton(parent)) : new QCheckBox(parent);
  // The logic keeps a radio button's set exclusive; Qt's own grouping
  // could not show a set with none ticked, as a file may leave it.
  w->setAutoExclusive(false);
  QObject::connect(w, &QAbstractButton::clicked, w, [this, w, &check] {
    QPointer<QAbstractButton> guard(w);
    Call([&] { check.Click(); });
    if (!guard) return;
    // A click the logic did not take (a ticked radio button) shows as it was.
    QSignalBlocker block(w);
    w->setChecked(check.Checked());
  });
  Track(control, w, [w, &check] {
    w->setText(Q(check.Caption()));
    w->setChecked(check.Checked());
  });
  return w;
}

QWidget* Binder::BuildRadioGroup(vx::Control& control, QWidget* parent) {
  auto& radio = static_cast<vx::RadioGroup&>(control);
  auto* box = new QGroupBox(parent);
  QBoxLayout* layout = control.Layout == vx::LayoutKind::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                                                    : static_cast<QBoxLayout*>(new QVBoxLayout(box));
  std::vector<QRadioButton*> buttons;
  for (std::size_t i = 0; i < radio.Items().size(); ++i) {
    auto* b = new QRadioButton(box);
    layout->addWidget(b);
    buttons.push_back(b);
    QObject::connect(b, &QRadioButton::clicked, b,
                     [this, &radio, i] { Call([&] { radio.SetItemIndex(static_cast<int>(i)); }); });
  }
  Track(control, box, [box, buttons, &radio] {
    box->setTitle(Q(radio.Caption()));
    for (std::size_t i = 0; i < buttons.size() && i < radio.Items().size(); ++i) {
      QSignalBlocker block(buttons[i]);
      buttons[i]->setText(Q(radio.Items()[i]));
      buttons[i]->setChecked(static_cast<int>(i) == radio.ItemIndex());
    }
  });
  return box;
}

QWidget* Binder::BuildSeparator(vx::Control& control, QWidget* parent) {
  auto* w = new QFrame(parent);
  w->setFrameShape(QFrame::HLine);
  Track(control, w, {});
  return w;
}

QWidget* Binder::BuildProgressBar(vx::Control& control, QWidget* parent) {
  auto& bar = static_cast<vx::ProgressBar&>(control);
  auto* w = new QProgressBar(parent);
  w->setTextVisible(false);
  Track(control, w, [w, &bar] {
    // QProgressBar repaints itself at once on most new values; the wait
    // box paces its own repaints, so a step only marks the bar dirty.
    const bool updates = w->updatesEnabled();
    w->setUpdatesEnabled(false);
    w->setRange(bar.Min(), bar.Max());
    w->setValue(bar.Position());
    w->setUpdatesEnabled(updates);
  });
  return w;
}

QWidget* Binder::BuildCaption(vx::Control& control, QWidget* parent) {
  auto* w = new QLabel(Q(control.Caption()), parent);
  w->setTextFormat(Qt::PlainText);
  Track(control, w, {});
  return w;
}

QWidget* Binder::BuildCaptioned(vx::Control& control, QWidget* parent, int captionWidth) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* caption = new QLabel(Q(control.Caption()), row);
  caption->setTextFormat(Qt::PlainText);
  caption->setMinimumWidth(std::max(captionWidth, caption->sizeHint().width()));
  layout->addWidget(caption);
  QWidget* field = BuildLeaf(control, row);
  field->setFixedWidth(control.Width > 0 ? control.Width : kFieldWidth);
  layout->addWidget(field);
  // A field stays beside its caption however wide its row.
  layout->addStretch(1);
  // A text field without a width of its own widens with its text (a name,
  // an address), up to a bound that leaves the ribbon's other groups room.
  QPointer<QLineEdit> growing(control.Width > 0 ? nullptr : qobject_cast<QLineEdit*>(field));
  const auto grow = [growing] {
    if (!growing) return;
    const int text = growing->fontMetrics().horizontalAdvance(growing->text());
    growing->setFixedWidth(std::clamp(text + 20, kFieldWidth, kWideFieldWidth));
  };
  if (growing) QObject::connect(growing.data(), &QLineEdit::textChanged, growing.data(), grow);
  grow();
  // The row follows the control: the field's own mirror runs first.
  auto fieldMirror = control.Mirror;
  QPointer<QLabel> label(caption);
  QPointer<QWidget> rowGuard(row);
  control.Mirror = [fieldMirror, label, rowGuard, grow, &control](vx::Control& c, vx::ControlChange change) {
    if (fieldMirror) fieldMirror(c, change);
    if (label) label->setText(Q(control.Caption()));
    if (rowGuard) rowGuard->setVisible(control.Visible());
    grow();
  };
  row->setVisible(control.Visible());
  return row;
}

}  // namespace vxqt
