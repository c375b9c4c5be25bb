// The maker's logo on the main window's tab row, one picture per colour scheme; only the scheme's own shows.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

class SchemeLogos : public QWidget
{
public:
    explicit SchemeLogos(QWidget* parent = nullptr);

    // Hides the three pictures, then shows the one of `scheme` when it is "Blue", "Black" or "Silver" (compared
    // exactly); any other name leaves all three hidden.
    void Show(const QString& scheme);

    QLabel* Logo(const QString& scheme) const;

private:
    QLabel* m_Blue = nullptr;
    QLabel* m_Black = nullptr;
    QLabel* m_Silver = nullptr;
};
