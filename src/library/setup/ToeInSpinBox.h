// The toe-in box of the setup sheet: an integer spin box that a cleared sheet leaves showing no text.
#pragma once

#include <QSpinBox>

// While empty the box shows no text and its value is 0; typing a number or stepping fills it again.
class ToeInSpinBox : public QSpinBox
{
public:
    explicit ToeInSpinBox(QWidget* parent = nullptr);

    // Shows `value`, or no text at all when `empty` (the value is then 0).
    void ShowValue(int value, bool empty);
    bool IsEmpty() const { return m_Empty; }
    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    mutable bool m_Empty = false; // a number typed into the box fills it (noticed while reading the text)
};
