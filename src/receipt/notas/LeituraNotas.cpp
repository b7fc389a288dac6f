/*
 * Runs a picker's statement, passes its rows to a callback and tells the user when something
 * fails; it also builds the bottom line and switches the wait indicator. leLinhas does the
 * reading, and leNaGrade wraps it for windows that show the rows, collecting the cells first and
 * filling the list in one go.
 */
#include "receipt/notas/LeituraNotas.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"
#include "registries/janelas/ConsultaLista.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace receipt::notas
{
bool leLinhas(TFormBase &janela, const QString &lOperacao, const std::function<void(db::DbQuery &)> &prepara,
              const std::function<void(const db::DbQuery &, int)> &linha, int primeiraLinha)
{
    db::DbQuery q;
    // abreConsulta only returns false; telling the user is done here. A statement that opens but
    // finds nothing returns false without a message.
    if (!abreConsulta(janela.meios().banco, janela.meios().erros, q, prepara))
    {
        janelas::avisaSemConexao(&janela);
        return false;
    }
    if (q.IsEmpty())
        return false;
    // Declared outside the try so that the catch can name the row. If the callback fails on the
    // third record, i is 2 and a primeiraLinha of 1 reports row 3.
    int i = 0;
    try
    {
        for (; !q.Eof(); q.Next(), ++i)
            linha(q, i);
    }
    catch (const db::DbError &e)
    {
        const QString titulo = QStringLiteral("Erro Lendo Tabela");
        janela.Mensagem(e.message().trimmed() + QStringLiteral(" nLinhas ") + QString::number(i + primeiraLinha),
                        titulo);
        janela.Mensagem(QStringLiteral("Erro de Leitura 2 ") + lOperacao +
                            QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                        titulo);
        return false;
    }
    return true;
}

bool leNaGrade(TConsultaLista &janela, QLabel *img, QLabel *lbl, const QString &lOperacao,
               const std::function<void(db::DbQuery &)> &prepara,
               const std::function<QStringList(const db::DbQuery &)> &celulas)
{
    mostraAguarde(img, lbl, true);
    QList<QStringList> linhas;
    const bool r = leLinhas(janela, lOperacao, prepara, [&](const db::DbQuery &q, int) { linhas << celulas(q); }, 1);
    // Runs whatever leLinhas returned, so rows collected before a failure are still shown.
    janela.preenche(linhas, janela.StringGrid->RowCount());
    mostraAguarde(img, lbl, false);
    return r;
}

Rodape montaRodape(QWidget *janela, const QString &dica)
{
    const auto rotulo = [janela](const char *nome, const QString &texto)
    {
        auto *l = new QLabel(texto, janela);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    // The initializers follow the member order of Rodape. The layout has no parent yet: the caller
    // must add it to the window's own layout, which then takes it over.
    Rodape r{rotulo("img_Aguarde", QStringLiteral("⌛")), rotulo("lbl_Aguarde", QStringLiteral("Aguarde...")),
             rotulo("lblExcluiGrid", dica), new TColorButton(QStringLiteral("Fecha Tela"), janela), new QHBoxLayout};
    r.Btc_Fechar->setObjectName(QStringLiteral("Btc_Fechar"));
    r.Btc_Fechar->setMinimumHeight(30);
    r.layout->addWidget(r.lblExcluiGrid);
    r.layout->addWidget(r.img_Aguarde);
    r.layout->addWidget(r.lbl_Aguarde);
    r.layout->addStretch();
    r.layout->addWidget(r.Btc_Fechar);
    mostraAguarde(r.img_Aguarde, r.lbl_Aguarde, false);
    return r;
}

void mostraAguarde(QLabel *img, QLabel *lbl, bool mostra)
{
    img->setVisible(mostra);
    lbl->setVisible(mostra);
    // The query that follows blocks the event loop, so the label would not be painted without this
    // call. Leaving out user input keeps a click or key from being handled in the middle of the
    // reading.
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace receipt::notas
