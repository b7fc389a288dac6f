/*
 * Offers the shared work of the entry/exit reports as free functions that keep no state and act on
 * the window and report parts passed in. A window declares its parts with partes, gets its wait
 * label from prepara and hands that label to monta for the layout. mostraLojas then fills the
 * stores, filtro checks the fields and yields the period and store, and each passo runs one
 * statement while aguarde shows or hides the label.
 */
#include "receipt/relatorios/EntradaSaida.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/RelatorioImpressao.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace receipt::relatorios::entsai
{
janelas::PartesRelatorio partes()
{
    return {.periodo = janelas::Periodo::Digitado,
            .planilha = false,
            .limite = false,
            .imprime = QStringLiteral("Gera Relatório")};
}

QLabel *prepara(TFormBase &janela, janelas::BaseRelatorio &relatorio)
{
    relatorio.cmbLojas->setMinimumWidth(280);
    for (QLineEdit *e : {relatorio.edt_Inicial, relatorio.edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    relatorio.btnImprime->setMinimumHeight(34);
    // The window is the label's parent and deletes it, so the caller keeps the returned pointer
    // only for monta and aguarde and never frees it.
    auto *aguarde = new QLabel(QStringLiteral("Aguarde  por gentileza ..."), &janela);
    aguarde->setVisible(false);
    return aguarde;
}

void monta(TFormBase &janela, janelas::BaseRelatorio &relatorio, QLabel *aguarde, const QString &titulo, QLayout *meio,
           std::function<void()> fecha)
{
    janelas::janelaSolta(&janela, titulo, {}, std::move(fecha));
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), &janela), 0, 0, 1, 3);
    g->addWidget(relatorio.cmbLojas, 1, 0, 1, 3);
    g->addWidget(relatorio.lblInicio, 2, 0);
    g->addWidget(relatorio.lblFinal, 2, 1);
    g->addWidget(relatorio.edt_Inicial, 3, 0);
    g->addWidget(relatorio.edt_Final, 3, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    // `meio` may be null when a report has no controls of its own; otherwise the window's layout
    // takes ownership of it.
    if (meio)
        layout->addLayout(meio);
    layout->addStretch();
    layout->addWidget(aguarde);
    layout->addWidget(relatorio.btnImprime);
    // FormCreate runs once the controls are laid out, and the Enter handling of the period is
    // attached after it.
    janela.FormCreate();
    relatorio.ligaEnter();
}

void mostraLojas(janelas::BaseRelatorio &relatorio)
{
    preencheLojas(relatorio.cmbLojas, relatorio.meiosRelatorio().sessao, {QStringLiteral("00-Todas as lojas")});
    // One fixed entry plus one store makes two. With more stores preencheLojas leaves the index at
    // -1, and filtro refuses to go on until the user picks one.
    if (relatorio.cmbLojas->count() == 2)
    {
        relatorio.cmbLojas->setCurrentIndex(1);
        relatorio.edt_Inicial->setFocus();
    }
}

std::optional<Filtro> filtro(TFormBase &janela, janelas::BaseRelatorio &relatorio)
{
    if (relatorio.cmbLojas->currentIndex() < 0)
    {
        janela.Mensagem(QStringLiteral("Selecione uma loja."));
        return std::nullopt;
    }
    // a field left without Enter is read as Enter reads it (ddmmyy), never as yymmdd
    const auto periodo = relatorio.periodoDigitado();
    if (!periodo)
    {
        janela.Mensagem(QStringLiteral("Informe as Datas Corretamente"));
        relatorio.edt_Inicial->setFocus();
        return std::nullopt;
    }
    // Entries begin with the two-digit code, so "03-Centro" gives "03". The permission check sees
    // "00" too, before it is turned into the empty code for every store.
    const QString codigo = relatorio.cmbLojas->currentText().left(2);
    if (!checaLoja(&janela, codigo))
        return std::nullopt;
    // Both bounds leave here as yymmdd text, so 5 March 2024 becomes "240305". Text in that form
    // sorts by date within a century, which the SQL comparisons rely on.
    return Filtro{TFuncGerais::Dat_Car(periodo->first), TFuncGerais::Dat_Car(periodo->second),
                  codigo == u"00" ? QString() : codigo};
}

void aguarde(QLabel *rotulo, bool mostra)
{
    rotulo->setVisible(mostra);
    // The label would otherwise stay unpainted while the report blocks the GUI thread. Keyboard
    // and mouse events wait in the queue, so the report button cannot be triggered again from
    // within this call.
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void passo(TFormBase &janela, const QString &local, const std::function<void(RelatoriosSql &)> &f)
{
    janelas::Banco &banco = janela.meios().banco;
    if (!janelas::conecta(&janela))
        return;
    // `f` and `banco` are captured by reference, so the step has to finish before passo returns.
    // The connection is fetched inside the step, after conecta has succeeded, and the
    // RelatoriosSql object lives for that one step only.
    janelas::passoBanco(&janela, {.local = local, .texto = janelas::SemConexao, .titulo = {}, .desconecta = false},
                        [&]
                        {
                            RelatoriosSql sql(banco.conexao());
                            f(sql);
                        });
}

QString numeroLocal(Money valor)
{
    // "7.2500" ends as "7,25" and "30.0000" as "30". Zeros are stripped only when there is a dot,
    // otherwise a plain "30" would become "3".
    QString t = valor.toString(4);
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}
} // namespace receipt::relatorios::entsai
