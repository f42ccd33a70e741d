// A control's place and size in twips (1440 per inch), as windows are
// designed; kept free of widgets so that layouts can be tested alone.
#pragma once

namespace tavrik {

struct TwipsRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

}  // namespace tavrik
