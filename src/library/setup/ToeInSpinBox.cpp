// The setup sheet's toe-in spin box and its empty state.
#include "library/setup/ToeInSpinBox.h"

#include <QLineEdit>

ToeInSpinBox::ToeInSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

void ToeInSpinBox::ShowValue(int value, bool empty)
{
    m_Empty = empty;
    setValue(empty ? 0 : value);
    if (empty)
        lineEdit()->clear();
}

QString ToeInSpinBox::textFromValue(int value) const
{
    return m_Empty ? QString() : QSpinBox::textFromValue(value);
}

int ToeInSpinBox::valueFromText(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return 0;
    m_Empty = false;
    return QSpinBox::valueFromText(text);
}

QValidator::State ToeInSpinBox::validate(QString& input, int& pos) const
{
    if (m_Empty && input.trimmed().isEmpty())
        return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

void ToeInSpinBox::stepBy(int steps)
{
    if (m_Empty) {
        // The first step starts from 0 and shows the number.
        m_Empty = false;
        setValue(0);
    }
    QSpinBox::stepBy(steps);
}
