/*
 * Runs one print window for several stock count reports, shaped by the relbalanco::Janela and
 * Modelo values of the report it was given. The first show loads the stores and categories; after
 * that the chosen order decides which inputs are enabled. ordemClick and categoriaChange keep the
 * category codes in step with the two combo boxes, and btnImprimeClick relies on that when it
 * opens the query. Printing goes from the checks to the query, then to the model file, the preview
 * and the closing of the query.
 */
#include "stock/relatorios/frm_RelBalanco.h"

#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/Dialogs.h"
#include "stock/inventario/JanelaInventario.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

using relbalanco::Ordem;

// Delegates so that relbalanco::janela is called once and its result serves the base class, the
// members and the widgets. The temporary lives until the delegated constructor has finished.
TfrmRelBalanco::TfrmRelBalanco(QWidget *parent, const janelas::MeiosRelatorio &m, relbalanco::Relatorio relatorio)
    : TfrmRelBalanco(parent, m, relatorio, relbalanco::janela(relatorio))
{
}

TfrmRelBalanco::TfrmRelBalanco(QWidget *parent, const janelas::MeiosRelatorio &m, relbalanco::Relatorio relatorio,
                               const relbalanco::Janela &janela)
    : janelas::JanelaRelatorio<QDialog>(parent, m,
                                        {.periodo = janelas::Periodo::Nenhum, .planilha = janela.comPlanilha}),
      m_relatorio(relatorio), m_checaLoja(janela.checaLoja)
{
    forms::nomeia(this, janela.nome);
    const bool comCategorias = janela.comCategorias;
    const QString &rotuloIntervalo = janela.rotuloIntervalo;
    setWindowTitle(janela.titulo);
    cmbLojas->setMinimumWidth(320);
    auto *grupo = new QGroupBox(QStringLiteral("Ordem de impressão"), this);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição do produto"), grupo);
    // Stays null when the report has no category order; the loops below and ordem() test for that
    // before using it.
    rbCategorias = comCategorias ? new QRadioButton(QStringLiteral("Categorias"), grupo) : nullptr;
    rbIntervalo = new QRadioButton(rotuloIntervalo, grupo);
    rbDescricao->setChecked(true);
    auto *gl = new QVBoxLayout(grupo);
    for (QRadioButton *rb : {rbDescricao, rbCategorias, rbIntervalo})
        if (rb)
        {
            gl->addWidget(rb);
            // clicked is not emitted by setChecked, so the default above does not run ordemClick.
            // The disabled combo boxes below already match the order by description.
            connect(rb, &QRadioButton::clicked, this, [this] { ordemClick(); });
        }
    cmbCategoria1 = new QComboBox(this);
    cmbCategoria2 = new QComboBox(this);
    for (QComboBox *c : {cmbCategoria1, cmbCategoria2})
    {
        c->setMinimumWidth(320);
        c->setEnabled(false);
        // activated reports a choice by the user only, so the resets to -1 made in code do not
        // come back into categoriaChange.
        connect(c, &QComboBox::activated, this, [this] { categoriaChange(); });
    }
    edtQuantLinhas->setFixedWidth(90);
    // The pattern takes digits or nothing, so the field can be left empty.
    edtQuantLinhas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtQuantLinhas->setToolTip(QStringLiteral("Zero retorna todos os registros."));
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    // the fields in the order of the layout below
    QWidget *anterior = cmbLojas;
    // Chains each widget to the last one that exists. Without rbCategorias, rbDescricao leads
    // straight to rbIntervalo, as anterior moves on for non-null widgets only.
    for (QWidget *w : std::initializer_list<QWidget *>{rbDescricao, rbCategorias, rbIntervalo, cmbCategoria1,
                                                       cmbCategoria2, edtQuantLinhas, btnExcel, btnImprime})
        if (w)
        {
            setTabOrder(anterior, w);
            anterior = w;
        }
    if (btnExcel)
    {
        btnExcel->setMinimumHeight(0);
        btnExcel->setToolTip(QStringLiteral("Exportar..."));
        btnExcel->setEnabled(false);
    }

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 2);
    g->addWidget(grupo, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Início de impressão de categoria:"), this), 2, 0);
    g->addWidget(cmbCategoria1, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Final de impressão de categoria:"), this), 3, 0);
    g->addWidget(cmbCategoria2, 3, 1, 1, 2);
    g->addWidget(lblQuantLinhas, 4, 0);
    g->addWidget(edtQuantLinhas, 4, 1);
    g->addWidget(lblZero, 4, 2);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    layout->addStretch();
    layout->addLayout(linhaBotoes());
    resize(600, 330);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
}

void TfrmRelBalanco::mensagem(const QString &texto)
{
    ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
}

void TfrmRelBalanco::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events come again whenever the window is shown anew; the flag keeps FormShow to the
    // first one, so the lists are not reloaded and the choices survive.
    if (!m_aberta)
    {
        m_aberta = true;
        FormShow();
    }
}

void TfrmRelBalanco::closeEvent(QCloseEvent *event)
{
    inventario::fechaJanela(this, meios().banco);
    QDialog::closeEvent(event);
}

void TfrmRelBalanco::FormShow()
{
    inventario::carregaLojas(cmbLojas, meios().sessao);
    // Keeps the combo boxes silent while they are refilled. The blockers let go when the method
    // returns, by the early return too.
    const QSignalBlocker b1(cmbCategoria1), b2(cmbCategoria2);
    cmbCategoria1->clear();
    cmbCategoria2->clear();
    QStringList categorias;
    // A failed step leaves both combo boxes empty, since the items are added only after it
    // succeeds.
    if (!passoBanco({.local = QStringLiteral("Erro Select na tabela Categorias")},
                    [&]
                    {
                        janelas::conectaNoPasso(meios().banco);
                        categorias = relbalanco::categorias(meios().banco.conexao());
                    }))
        return;
    cmbCategoria1->addItems(categorias);
    cmbCategoria2->addItems(categorias);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so the range
    // starts unchosen and the checks for an index below 0 work.
    cmbCategoria1->setCurrentIndex(-1);
    cmbCategoria2->setCurrentIndex(-1);
    if (cmbCategoria1->count() == 0)
        mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
}

Ordem TfrmRelBalanco::ordem() const
{
    // Falls through to the order by description, so some order always comes back even with
    // rbCategorias null.
    if (rbIntervalo->isChecked())
        return Ordem::Intervalo;
    if (rbCategorias && rbCategorias->isChecked())
        return Ordem::Categorias;
    return Ordem::Descricao;
}

void TfrmRelBalanco::ordemClick()
{
    // The category range and the line limit exclude each other. The range order sets the limit to
    // 0, which stands for no limit, and locks it; the other orders forget the range and unlock the
    // limit.
    const bool intervalo = ordem() == Ordem::Intervalo;
    if (intervalo)
        edtQuantLinhas->setText(QStringLiteral("0"));
    else
    {
        cmbCategoria1->setCurrentIndex(-1);
        cmbCategoria2->setCurrentIndex(-1);
        categoria1.clear();
        categoria2.clear();
    }
    cmbCategoria1->setEnabled(intervalo);
    cmbCategoria2->setEnabled(intervalo);
    edtQuantLinhas->setEnabled(!intervalo);
}

void TfrmRelBalanco::cmbLojasChange()
{
    if (m_checaLoja)
        confereLoja();
}

void TfrmRelBalanco::categoriaChange()
{
    // Nothing is stored until both ends are chosen, so the codes are taken as a pair whichever end
    // was picked first.
    if (cmbCategoria1->currentIndex() < 0 || cmbCategoria2->currentIndex() < 0)
        return;
    categoria1 = relbalanco::codigoCategoria(cmbCategoria1->currentText());
    categoria2 = relbalanco::codigoCategoria(cmbCategoria2->currentText());
    // Compares the numbers and not the texts, where "10" would come before "9". With 5 as the
    // first category and 3 as the last, both ends are cleared and must be chosen again; equal ends
    // pass.
    if (relbalanco::numeroCategoria(categoria2) < relbalanco::numeroCategoria(categoria1))
    {
        mensagem(QStringLiteral("A categoria final não pode ser maior que a inicial."));
        cmbCategoria1->setCurrentIndex(-1);
        cmbCategoria2->setCurrentIndex(-1);
        categoria1.clear();
        categoria2.clear();
    }
}

void TfrmRelBalanco::btnImprimeClick()
{
    if (!lojaEscolhida())
        return;
    const Ordem o = ordem();
    // With both indexes set, categoriaChange has already filled categoria1 and categoria2, so
    // testing the indexes is enough.
    if (o == Ordem::Intervalo && (cmbCategoria1->currentIndex() < 0 || cmbCategoria2->currentIndex() < 0))
    {
        mensagem(QStringLiteral("Selecione o intervalo das categorias."));
        return;
    }
    const relbalanco::Modelo m = relbalanco::modelo(m_relatorio, o);
    TDataModule1R &dmr = relatorios();
    // The range order ignores the text of the field and passes 0, the same value ordemClick shows
    // there.
    const int limite = o == Ordem::Intervalo ? 0 : relbalanco::linhas(edtQuantLinhas->text());
    bool vazio = false;
    if (!passoBanco({.local = m.tagErro},
                    [&]
                    {
                        janelas::conectaNoPasso(dmr, janelas::LocalSemConexaoR);
                        db::DbQuery &q = consultaRelatorio();
                        // The store goes in as a number from the first two characters: "03"
                        // becomes 3, and characters that are not a number become 0.
                        relbalanco::abre(q, m_relatorio, o, limite, cmbLojas->currentText().left(2).toInt(), categoria1,
                                         categoria2);
                        // End of file right after opening means that the query found no rows.
                        vazio = q.Eof();
                    }))
        return;
    if (vazio)
    {
        mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        // The query is open by now, so this way out has to close it as well.
        fechaConsulta();
        return;
    }
    report::Report &rel = dmr.frxReport11;
    const QString caminho = caminhoModelo(m.arquivo, m.atualiza);
    // A missing model calls ultimoRecurso, and the load below then tries the same path. If that
    // fails too, the user gets the message of the model.
    if (!QFileInfo::exists(caminho))
        relbalanco::ultimoRecurso(m_relatorio, o, meios().sessao.pastaVersao);
    // The report object belongs to the report module and not to this window, so its print options
    // are set again for each print.
    rel.printOptions.showDialog = true;
    rel.printOptions.copies = 1;
    if (!rel.loadFromFile(caminho))
        mensagem(m.semModelo);
    else
    {
        const QString entrada = cmbLojas->currentText();
        // The model decides whether the store name comes from the chosen entry or from the
        // nomeLoja of the window.
        rel.setVariable(QStringLiteral("LojaAtual"), m.lojaPorNome ? relbalanco::nomeLoja(entrada) : nomeLoja());
        versao(rel);
        previa(rel);
    }
    // The query stays open through the preview and is closed only afterwards.
    fechaConsulta();
    // Applies after a failed model load too, since both branches come through here.
    if (m.fecha)
        close();
}
