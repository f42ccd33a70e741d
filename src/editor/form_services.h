// Services every window shares: remembered positions in the project file,
// staying on top with the main window, twips, and the question list's tab
// stop.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace tavrik {

struct AppState;

// Twips (1440 per inch) and device-independent pixels: 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
// A control's designed place and size, given in twips.
QRect DesignRect(int left, int top, int width, int height);
// The windows' designed font: Arial 8.25 unless said otherwise (fontconfig
// stands in where the family is missing).
QFont DesignFont(double points = 8.25, const char* family = "Arial");

// Whether a window's size is the user's to change (and so to remember).
enum class WindowSizing { Fixed, Resizable };

// The window at the top of the owner's chain of windows: the main window,
// also when a dialog or the answer editor opens the window. It stands for
// "the main window" when a window is placed the first time.
QWidget* MainWindowOf(QWidget* owner);

// Restores a window's outer position from its section of the project file
// (named after the window, e.g. "frmNewFAQ"), and its size when the window
// is resizable. A coordinate stored as 0, a first-time window and a place
// that lies on no screen any more put the window at the main window's
// top-left corner. Nothing happens when App/RememberWindowPositions is "NO"
// (letter case ignored). Reports under "GetFormPosition".
// `mainWindow` (may be nullptr: the window itself) gives the fallback
// corner.
void GetFormPosition(AppState& app, QWidget& window, const QString& section, WindowSizing sizing,
                     const QWidget* mainWindow);
// Stores the window's outer position and size unless
// App/RememberWindowPositions is exactly "NO". Reports under
// "SetFormPosition".
void SetFormPosition(AppState& app, const QWidget& window, const QString& section);

// Keeps the window above others exactly when AlwaysOnTop is set, without
// moving or resizing it.
void ApplyTopmost(AppState& app, QWidget& window);
void SetTopmost(QWidget& window, bool topmost);

// One tab stop at 12 dialog units for a list or text box; other widgets are
// left alone. Reports under "SetRandomTabs".
void SetRandomTabs(AppState& app, QWidget& widget);
// The pixel width of 12 horizontal dialog units in the widget's font.
int DialogUnitsTabWidth(const QWidget& widget);

// Text for widgets: file bytes are UTF-8 or, from Windows, Windows-1252.
QString ToQt(const std::string& bytes);
std::string FromQt(const QString& text);

}  // namespace tavrik
