// The About window. Its OK button is the only control that takes the focus, so Enter and Space
// close the window at once.
#include "oprog.h"

#include "application.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// Builds a fixed-size dialog once, from child widgets at absolute positions that the dialog owns,
// then centres it and puts the focus on the OK button each time it is shown.
TOForm::TOForm(QWidget *parent)
    : QDialog(parent,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ok(new QPushButton(this))
{
    setObjectName(QStringLiteral("OForm"));
    setWindowTitle(QStringLiteral("O programie Miarowid "));
    setWindowIcon(miarowid::ui::programIcon());
    setFixedSize(309, 174);
    // Set before the labels exist: they inherit this font, and adjustSize() below measures their
    // text with it.
    setFont(miarowid::ui::sansFont(11));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(miarowid::ui::programIcon().pixmap(32, 32));
    image->setGeometry(8, 16, 32, 32);

    // Created before the labels, since later siblings are stacked on top; the labels' positions
    // are still the dialog's, not the frame's.
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(48, 16, 249, 105);

    const struct
    {
        const char *name;
        QPoint at;
        QString text;
    } lines[] = {
        { "Label1", { 56, 24 }, QStringLiteral("Miarowid v.1.0 b") },
        { "Label2", { 56, 40 }, QStringLiteral("Autorzy :") },
        { "Label3", { 88, 56 }, QStringLiteral("Zespół Miarowid") },
        { "Label4", { 56, 80 }, QStringLiteral("© 2026 Zespół Miarowid") },
        { "Label5", { 56, 98 }, QStringLiteral("Pracownia Miarowid") },
    };
    for (const auto &line : lines) {
        auto *label = new QLabel(line.text, this);
        label->setObjectName(QLatin1String(line.name));
        label->setTextFormat(Qt::PlainText);
        label->move(line.at);
        // No layout sizes the labels, so each must be fitted to its text here.
        label->adjustSize();
    }

    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, m_ok));
    // Centred by hand: (309 - 75) / 2 = 117, so a new dialog or button width needs a new x.
    m_ok->setGeometry(117, 136, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs on every show, so a dialog that is reopened is centred again.
void TOForm::showEvent(QShowEvent *event)
{
    miarowid::ui::centreOnScreen(this);
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::showEvent(event);
}
