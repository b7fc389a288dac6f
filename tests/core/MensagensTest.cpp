#include "core/janelas/ColorButton.h"
#include "core/janelas/frm_Mensagens.h"
#include "support/Mostra.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace
{
struct SplitCase
{
    QString text;
    QString first;
    QString second;
};

TEST(Mensagens, LongMessagesSplitAtABlankOrHyphen)
{
    const QString forty = QStringLiteral("Produto sem estoque para a venda hoje..."); // 33rd is a blank
    ASSERT_EQ(forty.size(), 40);
    ASSERT_EQ(forty[32], u' ');
    const SplitCase cases[] = {
        {QStringLiteral("Curta"), QStringLiteral("Curta"), QString()},
        {QString(32, u'x'), QString(32, u'x'), QString()},
        {forty, forty.left(33), forty.mid(33)},
        {QStringLiteral("Existem títulos a pagar vencidos-hoje e amanhã"),
         QStringLiteral("Existem títulos a pagar vencidos-"), QStringLiteral("hoje e amanhã")},
        {QStringLiteral("Deseja realmente excluir o registro selecionado?"),
         QStringLiteral("Deseja realmente excluir o "), QStringLiteral("registro selecionado?")},
        // nothing to split at: cut after the 32nd character rather than lose the text
        {QString(40, u'y'), QString(32, u'y'), QString(8, u'y')},
    };
    for (const SplitCase &c : cases)
    {
        TfrmMensagens m;
        m.pMensagens = c.text;
        testsupport::mostra(m);
        EXPECT_EQ(m.lbl1->text(), c.first) << c.text.toStdString();
        EXPECT_EQ(m.lbl2->text(), c.second) << c.text.toStdString();
    }
}

TEST(ColorButton, HoverAndLeaveRestoreTheOwnColour)
{
    TColorButton b;
    b.setBackColor(QColor(198, 236, 255));
    b.setHoverColor(QColor(225, 245, 255));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&b, &enter);
    EXPECT_EQ(b.BackColor(), QColor(225, 245, 255));
    b.setBackColor(Qt::red); // changed while hovered: the remembered colour wins
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&b, &leave);
    EXPECT_EQ(b.BackColor(), QColor(198, 236, 255));
}

TEST(ColorButton, PaintsItsBackground)
{
    TColorButton b;
    b.resize(80, 30);
    b.setBackColor(QColor(10, 200, 30));
    const QImage img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(10, 200, 30));
    b.setEnabled(false);
    EXPECT_FALSE(b.grab().isNull());
}
} // namespace
