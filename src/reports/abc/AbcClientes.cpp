/*
 * Common base of report windows that ask for a date range. A derived window passes its title and
 * report data, lays itself out through montaJanela and supplies the filter check and the SQL
 * command. The print button then checks the dates, probes for rows, asks for confirmation, opens
 * the report query and previews the model. The probe and the report run the same command with the
 * same date strings, and closing the window disconnects both data modules.
 */
#include "reports/abc/AbcClientes.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TAbcClientesBase::TAbcClientesBase(QWidget *parent, const QString &titulo, Relatorio relatorio)
    : TFormBase(parent), janelas::BaseRelatorio(this, {.lojas = false,
                                                       .periodo = janelas::Periodo::Digitado,
                                                       .planilha = false,
                                                       .limite = false,
                                                       .imprime = QStringLiteral("Imprime Relatório")}),
      m_rel(std::move(relatorio))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    // a date may be typed as the field shows it, dd/mm/yyyy
    for (QLineEdit *e : {edt_Inicial, edt_Final})
    {
        setMaxLength(e, 10);
        e->setMaxLength(10);
    }
    btnImprime->setMinimumHeight(34);
    // Qt lets an auto-default button answer Enter in a dialog; with this off, Enter in a date
    // field does not press it that way.
    btnImprime->setAutoDefault(false);
    connect(btnImprime, &QPushButton::clicked, this, &TAbcClientesBase::Btc1Click);
}

// Call it once, after the derived window has made its own widgets: Qt refuses a second layout on
// the same widget. The optional meio goes between the dates and the button and becomes owned by
// the main layout.
void TAbcClientesBase::montaJanela(QLayout *meio)
{
    auto *g = new QGridLayout;
    g->addWidget(lblInicio, 0, 0);
    g->addWidget(lblFinal, 0, 1);
    g->addWidget(edt_Inicial, 1, 0);
    g->addWidget(edt_Final, 1, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    if (meio)
        layout->addLayout(meio);
    layout->addStretch();
    layout->addWidget(btnImprime);
    FormCreate();
    ligaEnter();
}

// Returns true when the prepared query has at least one row; le, if given, reads that first row
// while the query is still open. False also covers a refused connection.
bool TAbcClientesBase::existe(const std::function<void(db::DbQuery &)> &prepara,
                              const std::function<void(const db::DbQuery &)> &le)
{
    TDataModulo1 &dm = dados();
    if (!janelas::conectaOuAvisa(this, janelas::ProblemaConexao, janelas::TituloConexaoBanco))
        return false;
    bool tem = false;
    janelas::passoBanco(this, janelas::semConexaoMantida(QStringLiteral("Busca SQL DataModulo1, ") + m_rel.nome),
                        [&]
                        {
                            db::DbQuery q(&dm.FDConnection1);
                            prepara(q);
                            q.Open();
                            tem = !q.Eof();
                            if (tem && le)
                                le(q);
                        });
    return tem;
}

void TAbcClientesBase::Btc1Click()
{
    const QString textoIni = edt_Inicial->text().trimmed();
    const QString textoFim = edt_Final->text().trimmed();
    const auto dIni = leDataCampo(textoIni);
    const auto dFim = leDataCampo(textoFim);
    // The null checks come before the comparison because it dereferences both dates. Equal dates
    // pass as a one-day period; 05/03/2024 to 04/03/2024 is refused.
    if (textoIni.size() < 6 || textoFim.size() < 6 || !dIni || !dFim || *dFim < *dIni)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    const QString ini = TFuncGerais::Dat_Car(*dIni);
    const QString fim = TFuncGerais::Dat_Car(*dFim);
    if (!preparaFiltro())
        return;
    // Captures by reference, which holds because both uses, the probe and the report query, end
    // within this call.
    const auto prepara = [&](db::DbQuery &q) { comando(q, ini, fim); };
    if (!existe(prepara))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        semMovimento();
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    TDataModule1R &dmr = relatorios();
    if (!abreImpressao(
            {.local = QStringLiteral("Busca SQL DataModule1R, ") + m_rel.nome, .titulo = janelas::TituloImpressaoNota},
            [&]
            {
                db::DbQuery &q = consultaRelatorio();
                // The report query outlives this call, so an earlier result is closed before the
                // command is set again.
                q.Close();
                prepara(q);
                q.Open();
            }))
        return;
    report::Report &rel = dmr.frxReport11;
    if (rel.loadFromFile(caminhoModelo(m_rel.modelo, true)))
    {
        const QString primeira = primeiraLoja();
        rel.setVariable(QStringLiteral("Loja"), primeira);
        rel.setVariable(QStringLiteral("LojaAtual"), primeira);
        versao(rel);
        rel.setVariable(QStringLiteral("DataIni"), TFuncGerais::DataInvToStr(ini));
        rel.setVariable(QStringLiteral("DataFim"), TFuncGerais::DataInvToStr(fim));
        previa(rel);
    }
    else
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
    // Reached after the preview and after a failed model load alike; the earlier returns leave the
    // window open for another try.
    consultaRelatorio().Close();
    // Kept last, since WA_DeleteOnClose makes an accepted close delete the window.
    close();
}

void TAbcClientesBase::avisa(const QString &texto)
{
    Mensagem(texto);
}

void TAbcClientesBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TAbcClientesBase::FormClose()
{
    dados().Desconecta();
    relatorios().Desconecta();
}
