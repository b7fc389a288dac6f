/*
 * Runs three price reports from one window class, the constructor's Relatorio deciding the name,
 * the title, the parts on show and the datasets. Printing takes one path in each case: check the
 * store, open the statement on the report module's shared query through abreConsulta, load a
 * template, set its variables and hand it to mostra. The query stays open from abreConsulta until
 * mostra or an error path closes it, since the template may still read from it. RPR002 differs by
 * copying its rows into listaRegistros and answering the template's fields from there.
 */
#include "pricing/relatorios/frm_RelPrecos.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
using relprecos::Relatorio;

// What each report is known by and which parts it shows.
struct Janela
{
    const char *nome;
    const char *titulo;
    // Shows the store box and its label. A window without it still fills the box, as
    // imprimePorSecao takes the first entry.
    bool loja;
    bool datas;
    // Counts only together with datas: the period labels appear when both are true, so RPR002
    // shows its date pickers without them.
    bool legendas;
    bool linhas;
};
// The table is indexed by the enum's value, so its rows must stay in the order of Relatorio:
// PorSecao is 1 and takes the second row. A new report needs its row at the matching place.
Janela janela(Relatorio r)
{
    static const Janela janelas[] = {
        {"TfrmRelPrecoUltAlt", "Preços – Últimas Alterações - RPR002", true, true, false, true},
        {"TfrmRelPrecoUltAltSecao", "Preços – Últimas Alterações p/ Seção - RPR003", false, true, true, true},
        {"TfrmRelProdPreco", "Relatório de Produtos / Preços - RPR004", true, false, false, false}};
    return janelas[int(r)];
}

// Loads a template into a window's report, first fetching a missing one from the update folder.
bool carrega(report::Report &rel, const QString &nome, bool atualiza, const QString &pastaVersao)
{
    const QString caminho = TDataModule1R::templatePath(nome);
    // Only a template absent from the disk is fetched; one already there is loaded as it is. The
    // load below decides success, so a fetch that brought nothing ends as a false return.
    if (atualiza && !QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, nome, pastaVersao);
    rel.printOptions.showDialog = false;
    rel.printOptions.copies = 1;
    return rel.loadFromFile(caminho);
}
} // namespace

// Every part is created and placed for all three reports, and visibility alone tells them apart.
// Code that reads a hidden control, such as the row limit, therefore finds a real widget.
TfrmRelPrecos::TfrmRelPrecos(QWidget *parent, const janelas::MeiosRelatorio &m, Relatorio relatorio)
    : janelas::JanelaRelatorio<TFormBase>(parent, m), m_relatorio(relatorio)
{
    const Janela partes = janela(relatorio);
    forms::nomeia(this, QString::fromLatin1(partes.nome));
    setWindowTitle(QString::fromUtf8(partes.titulo));
    setNumbersOnly(edtQuantLinhas);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    btnExcel->setText(QStringLiteral("Exportar"));
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnExcel->setVisible(false);
    btnExcel->setEnabled(false);

    QLabel *rotuloLoja = nullptr;
    QGridLayout *g = gradeLojaEPeriodo(&rotuloLoja);
    rotuloLoja->setVisible(partes.loja);
    cmbLojas->setVisible(partes.loja);
    for (QWidget *w : {static_cast<QWidget *>(dtpInicio), static_cast<QWidget *>(dtpFinal)})
        w->setVisible(partes.datas);
    lblInicio->setVisible(partes.datas && partes.legendas);
    lblFinal->setVisible(partes.datas && partes.legendas);
    g->addWidget(lblQuantLinhas, 2, 0, 1, 2);
    g->addWidget(edtQuantLinhas, 2, 2);
    g->addWidget(lblZero, 2, 3);
    for (QWidget *w : {static_cast<QWidget *>(lblQuantLinhas), static_cast<QWidget *>(lblZero),
                       static_cast<QWidget *>(edtQuantLinhas)})
        w->setVisible(partes.linhas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    layout->addStretch();
    layout->addLayout(linhaBotoes());
    resize(560, 200);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { dtpFinalChange(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    FormCreate();
    // Enter is swallowed by emptying the character and moves the focus to the print button; any
    // other key goes through the digits filter.
    OnKeyPress(edtQuantLinhas, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            btnImprime->setFocus();
        }
        else
            SoNumeros(s, k);
    });
    // RPR003 needs no wiring here because it prints on the report module's frxReport11. RPR002
    // feeds the template from memory through the callback, while RPR004 lets it read the module's
    // dataset directly.
    if (relatorio == Relatorio::UltimasAlteracoes)
    {
        frxReport1.addDataset(&frxUserDataSet1);
        frxReport1.onGetValue = [this](const QString &nome) { return frxReport1GetValue(nome); };
    }
    else if (relatorio == Relatorio::ProdutosPrecos)
        frxReport1.addDataset(&relatorios().frxDBDataset1);
}

TfrmRelPrecos::~TfrmRelPrecos() = default;

void TfrmRelPrecos::FormShow()
{
    iniciaFiltro(false);
}

void TfrmRelPrecos::btnImprimeClick()
{
    switch (m_relatorio)
    {
    case Relatorio::UltimasAlteracoes:
        imprimeUltimasAlteracoes();
        return;
    case Relatorio::PorSecao:
        imprimePorSecao();
        return;
    case Relatorio::ProdutosPrecos:
        imprimeProdutosPrecos();
        return;
    }
}

int TfrmRelPrecos::limiteLinhas() const
{
    // The text is read at the moment of printing, so a limit typed just before the click counts.
    return relprecos::limite(edtQuantLinhas->text());
}

bool TfrmRelPrecos::abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local)
{
    TDataModule1R &dmr = relatorios();
    bool vazio = false;
    const auto abre = [&]
    {
        // Connecting inside the step puts a failed connection under the same error handling as a
        // failed statement.
        janelas::conectaNoPasso(dmr, janelas::LocalSemConexaoR);
        db::DbQuery &q = consultaRelatorio();
        // The query is shared by the module's reports, so it is closed before prepara gives it a
        // new statement.
        q.Close();
        prepara(q);
        q.Open();
        // Eof straight after Open means no row came back. The flag is only noted here and the
        // message is shown once the step has ended.
        vazio = q.Eof();
    };
    // the message under the windows' own caption
    if (!janelas::passoBanco(this, {.local = local, .titulo = {}}, abre))
        return false;
    if (vazio)
    {
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        fechaConsulta();
        return false;
    }
    return true;
}

void TfrmRelPrecos::mostra(report::Report &rel)
{
    versao(rel);
    // The statement must outlive the preview, because a template bound to the module's dataset
    // fetches its rows while it is rendered.
    previa(rel);
    fechaConsulta();
}

std::optional<QVariant> TfrmRelPrecos::frxReport1GetValue(const QString &nome) const
{
    // RecNo serves as a zero-based index into listaRegistros: with 3 records, 0 to 2 are answered
    // and anything else gives nullopt. A null value gives nullopt too, so the callback supplies
    // only real values.
    const int r = frxUserDataSet1.RecNo();
    if (r < 0 || r >= listaRegistros.size())
        return std::nullopt;
    const QVariant v = relprecos::elemento(listaRegistros[r], nome);
    return v.isNull() ? std::nullopt : std::optional<QVariant>(v);
}

void TfrmRelPrecos::imprimeUltimasAlteracoes()
{
    // An index of -1 means nothing is selected. The check comes first because the store code is
    // cut from the current text.
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    const QString nome = QStringLiteral("PrecoUltAlteracao_2.fr3");
    // The store code is the first two characters of the entry, so one beginning with "07" gives 7.
    const int loja = cmbLojas->currentText().left(2).toInt();
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::ultimasAlteracoes(q, dia(dtpInicio), dia(dtpFinal), loja, limiteLinhas()); },
                      QStringLiteral("Erro Select frm_RelPrecoUltAlt, Preços – Últimas Alterações")))
        return;
    // The window can print repeatedly, so the rows of the previous run are dropped before the new
    // ones are appended.
    listaRegistros.clear();
    db::DbQuery &q = consultaRelatorio();
    for (q.First(); !q.Eof(); q.Next())
        listaRegistros << relprecos::registroUltimaAlteracao(q);
    // The dataset holds no rows itself. This count sets how many records it steps through, and it
    // must equal the list's size for frxReport1GetValue to find each one.
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    if (!carrega(frxReport1, nome, true, sessao().pastaVersao))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT009 Não Encontrado. Avise ao Suporte.\n"
                                "Preços – Últimas Alterações - Ordem descrescente de data - PrecoUltAlteracao.fr3"));
        fechaConsulta();
        return;
    }
    frxReport1.setFileName(nome);
    frxReport1.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
    frxReport1.setVariable(QStringLiteral("DataFim"), relogio::hoje());
    mostra(frxReport1);
}

void TfrmRelPrecos::imprimePorSecao()
{
    // every store's changes; the heading names the first store
    if (cmbLojas->count() == 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // Setting the index from code does not emit activated, so cmbLojasChange is not run by this
    // connection.
    cmbLojas->setCurrentIndex(0);
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::alteracoesPorSecao(q, dia(dtpInicio), dia(dtpFinal), limiteLinhas()); },
                      QStringLiteral("Erro Select frm_RelPrecoUltAltSecao, Preços – Últimas Alterações p/ Seção")))
        return;
    // This report object belongs to the module and is shared, so the print options are set again
    // on each run. It is loaded directly, without carrega, and a missing template is reported
    // rather than fetched.
    report::Report &rel = relatorios().frxReport11;
    rel.printOptions.showDialog = false;
    rel.printOptions.copies = 1;
    const QString nome = QStringLiteral("PrecoUltAlteracaoSecao.fr3");
    if (!rel.loadFromFile(TDataModule1R::templatePath(nome)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT022 Não Encontrado. Avise ao Suporte.\n"
                                "Preços – Últimas Alterações p/ Seção - PrecoUltAlteracaoSecao.fr3"));
        fechaConsulta();
        return;
    }
    rel.setFileName(nome);
    rel.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
    // the template reads dates, not day numbers
    rel.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
    rel.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
    mostra(rel);
}

QString TfrmRelPrecos::cliente()
{
    const QString codigo = cmbLojas->currentText().left(2);
    QString cnpj;
    // a failure is only logged, as the central module's look-up did: the heading goes without the CNPJ
    janelas::passoBanco(this, janelas::soRegistro(QStringLiteral("BuscaBanco em DataModulo1")),
                        [&] {
                            // A store without a CNPJ yields an empty text here, the same as a
                            // failed look-up, so the heading is built either way.
                            cnpj = TFuncGerais::So_NumerosT(
                                relprecos::cnpjLoja(meios().banco.conexao(), codigo.toInt()).value_or(QString()));
                        });
    return TFuncGerais::mascaraCNPJ(cnpj) + QStringLiteral("   ") +
           TFuncGerais::parteTexto(cmbLojas->currentText(), QStringLiteral("|"));
}

void TfrmRelPrecos::imprimeProdutosPrecos()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // The heading is built before the main statement is opened, so its own look-up is over by the
    // time the report query is in use.
    const QString texto = cliente();
    const QString nome = QStringLiteral("Rel_ProdPrecos_2.fr3");
    const int loja = cmbLojas->currentText().left(2).toInt();
    // The cap is fixed at 50000 because this window hides the row limit; it equals what
    // limiteLinhas gives when nothing is typed.
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::produtosPrecos(q, loja, 50000); },
                      QStringLiteral("Erro Select frm_RelProdPreco, Produtos / Preços")))
        return;
    if (!carrega(frxReport1, nome, true, sessao().pastaVersao))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório ProdutosPreco RTR004 Não Encontrado. Avise ao Suporte."));
        fechaConsulta();
        return;
    }
    frxReport1.setFileName(nome);
    frxReport1.setVariable(QStringLiteral("Cliente"), texto);
    frxReport1.setVariable(QStringLiteral("DataFim"), relogio::hoje());
    mostra(frxReport1);
}
