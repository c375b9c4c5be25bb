// Small controls of the track windows' command bars: a slider with its caption and a colour box.
#pragma once

#include <QToolButton>
#include <QWidget>

#include <cstdint>

class QLabel;
class QSlider;

// A captioned horizontal slider; `ValueChanged` follows the user and SetValue alike.
class TrackSlider : public QWidget
{
    Q_OBJECT
public:
    TrackSlider(const QString& caption, int min, int max, int tickInterval, QWidget* parent = nullptr);
    int Value() const;
    // Sets the value (kept within the slider's range).
    void SetValue(int value);
    QSlider* Slider() const { return m_Slider; }

signals:
    void ValueChanged(int value);

private:
    QLabel* m_Caption = nullptr;
    QSlider* m_Slider = nullptr;
};

// A button showing a colour beside its caption; a click opens the colour dialog.
class TrackColourBox : public QToolButton
{
    Q_OBJECT
public:
    explicit TrackColourBox(const QString& caption, QWidget* parent = nullptr);
    uint32_t Colour() const { return m_Colour; } // 0x00BBGGRR
    // Shows `colour`; ColourChanged follows when it differs from the one shown.
    void SetColour(uint32_t colour);

signals:
    void ColourChanged(uint32_t colour);

private:
    void Choose();
    void Paint();
    uint32_t m_Colour = 0;
};
