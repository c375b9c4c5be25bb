// The place a child window frame has in its normal state, kept while the frame is minimised or maximised.
#pragma once

#include <QRect>

class QWidget;

// Starts keeping `frame`'s normal place: every move or resize in the normal state is noted.
void TrackNormalPlace(QWidget* frame);

// The frame's last normal place (its geometry when it is normal or not tracked).
QRect NormalPlaceOf(const QWidget* frame);
