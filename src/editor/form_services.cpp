#include "editor/form_services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QWidget>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/encoding.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {

namespace {

int LeadingTabs(const QString& text) {
  int tabs = 0;
  while (tabs < text.size() && text[tabs] == QLatin1Char('\t')) ++tabs;
  return tabs;
}

// Draws item texts with their leading tabs expanded to a fixed tab stop, so
// that questions (listed after one TAB) stand indented under their headings.
// The selection still spans the whole row, as in a list box with tab stops.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(int tabWidth, QObject* parent)
      : QStyledItemDelegate(parent), tabWidth_(tabWidth) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int tabs = LeadingTabs(index.data(Qt::DisplayRole).toString());
    if (tabs == 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    row.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    QStyleOptionViewItem text(option);
    text.rect.adjust(tabs * tabWidth_, 0, 0, 0);
    text.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, text, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += LeadingTabs(index.data(Qt::DisplayRole).toString()) * tabWidth_;
    return size;
  }

 protected:
  // The style would draw the tabs themselves at its own, much wider stops.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = option->text.mid(LeadingTabs(option->text));
  }

 private:
  int tabWidth_;
};

bool PositionsRemembered(AppState& app, bool forRestore) {
  // Positions live in the project file; without an open project there is
  // nowhere to keep them.
  if (app.Context.ProjectFilePath.empty()) return false;
  const std::string v = ProjectString(app, "App", "RememberWindowPositions");
  // Restoring compares in upper case; storing only stops for an exact "NO".
  return forRestore ? ToUpper(v) != "NO" : v != "NO";
}

bool OnSomeScreen(const QPoint& topLeft) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(topLeft)) return true;
  }
  return false;
}

}  // namespace

int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

QRect DesignRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

QFont DesignFont(double points, const char* family) {
  QFont font{QString::fromLatin1(family)};
  font.setPointSizeF(points);
  return font;
}

QWidget* MainWindowOf(QWidget* owner) {
  QWidget* w = owner ? owner->window() : nullptr;
  while (w && w->parentWidget()) w = w->parentWidget()->window();
  return w;
}

void GetFormPosition(AppState& app, QWidget& window, const QString& section, WindowSizing sizing,
                     const QWidget* mainWindow) {
  RunReported(app, "GetFormPosition", [&] {
    if (!PositionsRemembered(app, true)) return;
    const std::string s = FromQt(section);
    const QPoint mainPos = mainWindow ? mainWindow->frameGeometry().topLeft() : window.pos();
    const int left = ProjectInteger(app, s, "Left");
    const int top = ProjectInteger(app, s, "Top");
    QPoint pos(left != 0 ? TwipsToPixels(left) : mainPos.x(),
               top != 0 ? TwipsToPixels(top) : mainPos.y());
    // A place remembered on a monitor that has since gone would open the
    // window out of sight.
    if ((left != 0 || top != 0) && !QGuiApplication::screens().isEmpty() && !OnSomeScreen(pos)) {
      pos = mainPos;
    }
    if (sizing == WindowSizing::Resizable) {
      const int height = ProjectInteger(app, s, "Height");
      const int width = ProjectInteger(app, s, "Width");
      // The stored size is the outer one. A window not shown yet has no
      // frame to measure; the main window's frame, drawn by the same window
      // manager, stands in for it, so that the window does not grow by its
      // frame every time it opens.
      QSize frameExtra = window.frameGeometry().size() - window.size();
      if (!window.isVisible() && mainWindow && mainWindow->isVisible()) {
        frameExtra = mainWindow->frameGeometry().size() - mainWindow->size();
      }
      QSize size = window.size();
      if (width != 0) size.setWidth(TwipsToPixels(width) - frameExtra.width());
      if (height != 0) size.setHeight(TwipsToPixels(height) - frameExtra.height());
      window.resize(size);
    }
    window.move(pos);
  });
}

void SetFormPosition(AppState& app, const QWidget& window, const QString& section) {
  RunReported(app, "SetFormPosition", [&] {
    if (!PositionsRemembered(app, false)) return;
    const std::string s = FromQt(section);
    const QRect outer = window.frameGeometry();
    SettingsBatch batch(app);
    WriteProjectSetting(app, s, "Left", std::to_string(PixelsToTwips(outer.x())));
    WriteProjectSetting(app, s, "Top", std::to_string(PixelsToTwips(outer.y())));
    WriteProjectSetting(app, s, "Height", std::to_string(PixelsToTwips(outer.height())));
    WriteProjectSetting(app, s, "Width", std::to_string(PixelsToTwips(outer.width())));
    batch.Commit();
  });
}

void SetTopmost(QWidget& window, bool topmost) {
  const bool now = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (now == topmost) return;
  // Changing window flags hides a shown window and may move it; keep its
  // place and show it again.
  const bool wasVisible = window.isVisible();
  const QPoint pos = window.pos();
  window.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (wasVisible) {
    window.move(pos);
    window.show();
  }
}

void ApplyTopmost(AppState& app, QWidget& window) { SetTopmost(window, app.Context.AlwaysOnTop); }

int DialogUnitsTabWidth(const QWidget& widget) {
  // A horizontal dialog unit is a quarter of the font's average character
  // width.
  const QFontMetrics fm(widget.font());
  return fm.averageCharWidth() * 12 / 4;
}

void SetRandomTabs(AppState& app, QWidget& widget) {
  RunReported(app, "SetRandomTabs", [&] {
    const int width = DialogUnitsTabWidth(widget);
    if (auto* view = qobject_cast<QAbstractItemView*>(&widget)) {
      view->setItemDelegate(new TabStopDelegate(width, view));
      view->viewport()->update();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
      edit->setTabStopDistance(width);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&widget)) {
      rich->setTabStopDistance(width);
    }
  });
}

QString ToQt(const std::string& bytes) { return QString::fromStdString(DecodeToUtf8(bytes)); }
std::string FromQt(const QString& text) { return text.toStdString(); }

}  // namespace tavrik
