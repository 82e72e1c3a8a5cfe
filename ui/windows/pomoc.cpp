// The Help window. No control keeps the focus when it becomes active, so that every key reaches
// the window; Escape closes it, also after a click into the text, whose own keys fall through.
#include "pomoc.h"

#include "application.h"
#include "spoken.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

TFormPomoc::TFormPomoc(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormPomoc"));
    setWindowTitle(miarowid::ui::spoken::helpName());
    setFixedSize(298, 179);
    setFont(miarowid::ui::sansFont(11));

    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(miarowid::ui::spoken::helpTextName());
    m_memo->setGeometry(0, 0, 298, 179);
    m_memo->setReadOnly(true);
    m_memo->setFocusPolicy(Qt::ClickFocus);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setFont(miarowid::ui::sansFont(13));
    QPalette colours = m_memo->palette();
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        colours.setColor(group, QPalette::Base, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::white);
    }
    m_memo->setPalette(colours);
    // Each line's trailing space belongs to it.
    m_memo->setPlainText(QStringLiteral("\n"
                                        "Wypełnienie jakiegokolwiek pola i potwierdzenie \n"
                                        "[Enter]'em powoduje zmianę pozostałych pól \n"
                                        "odpowiadających poszczególnym jednostkom \n"
                                        "(w obrębie zakładki dla danej wielkości).\n"
                                        "Niektóre etykiety z nazwami jednostek mają \n"
                                        "wpisane dodatkowe informacje w podpowiedzi."));
    // Read out when the window opens, as a message box's text is.
    setAccessibleDescription(miarowid::ui::spoken::helpDescription(m_memo->toPlainText()));
}

bool TFormPomoc::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (QWidget *active = focusWidget())
            active->clearFocus();
    }
    return QDialog::event(event);
}

void TFormPomoc::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormPomoc::showEvent(QShowEvent *event)
{
    miarowid::ui::centreOnScreen(this);
    QDialog::showEvent(event);
}
