/*
 * Lets the user choose a store, a product range and barcode options, reads the products into a
 * grid and writes the grid to Produtos.Txt. btnProssegueClick drives the run: it validates the
 * inputs, asks for confirmation, calls leProdutos, asks again and then builds the file lines from
 * the grid cells. The grid is therefore the hand-over point between reading and writing, and the
 * descriptions in it are already cut to their final length. tamanho must be set before leProdutos
 * runs, since the cut uses it.
 */
#include "stock/relatorios/frm_ExpProd.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/TextoSaida.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/relatorios/dados/ArquivoColetor.h"
#include "stock/relatorios/dados/RelBalancoSql.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const QString TituloExpProd = QStringLiteral("Gera Cadastro de Produtos p/Coletores");

// Stacks the widgets in a titled box. addWidget reparents each of them to the box, so the radio
// buttons, created without a parent in the constructor, end up owned by it.
QGroupBox *grupo(const QString &titulo, QWidget *pai, std::initializer_list<QWidget *> filhos)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(g);
    for (QWidget *w : filhos)
        l->addWidget(w);
    return g;
}
} // namespace

TfrmExpProd::TfrmExpProd(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmExpProd"));
    setWindowTitle(TituloExpProd);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    rbCompleto = new QRadioButton(QStringLiteral("0 Exporta Cadastro Completo"));
    rbCategoria = new QRadioButton(QStringLiteral("1 Excolhe um Setor (Categoria)"));
    rbCompleto->setChecked(true);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta->setEnabled(false);
    // The blank is a marker, not padding: btnProssegueClick compares with it to tell that no
    // category was picked. FormShow and tipoClick put it back.
    edtCodCategoria = new QLineEdit(QStringLiteral(" "), this);
    edtCodCategoria->setEnabled(false);
    edtCodCategoria->setFixedWidth(110);
    edtDescCategoria = new QLineEdit(this);
    edtDescCategoria->setEnabled(false);
    rbEan14 = new QRadioButton(QStringLiteral("0 Gera EAN c/14 Dígitos"));
    rbEan13 = new QRadioButton(QStringLiteral("1 Gera EAN c/13 Dígitos"));
    rbEan14->setChecked(true);
    rbZeros = new QRadioButton(QStringLiteral("0 Gera EAN c/ Zeros a Esquerda"));
    rbBrancos = new QRadioButton(QStringLiteral("1 Gera EAN Alinhado a Esquerda c/ Brancos a Direita"));
    rbZeros->setChecked(true);
    // Each pair gets a button group of its own, so a choice in one pair leaves the other two as
    // they are.
    for (auto [a, b] : {std::pair{rbCompleto, rbCategoria}, {rbEan14, rbEan13}, {rbZeros, rbBrancos}})
    {
        auto *bg = new QButtonGroup(this);
        bg->addButton(a);
        bg->addButton(b);
    }
    edtTamanho = new QLineEdit(QStringLiteral("50"), this);
    setNumbersOnly(edtTamanho);
    // Two digits still allow 0 to 99; the range of 15 to 50 is checked in btnProssegueClick.
    setMaxLength(edtTamanho, 2);
    edtTamanho->setFixedWidth(50);
    edtPasta = new QLineEdit(coletor::pastaExporta(), this);
    btnProssegue = new QPushButton(QStringLiteral("Seleciona a Pasta e Prossegue"), this);
    grdProdutos = new StringGrid(this);
    grdProdutos->setColCount(3);
    // Row 0 holds the headings, so products start at row 1, both where leProdutos fills the grid
    // and where the export loop reads it.
    grdProdutos->setRowCount(2);
    grdProdutos->setRows(0, {QStringLiteral(" Código"), QStringLiteral(" Cód.Barras"), QStringLiteral(" Descrição")});
    grdProdutos->setColWidth(0, 100);
    grdProdutos->setColWidth(1, 140);
    grdProdutos->setColWidth(2, 370);
    grdProdutos->verticalHeader()->setDefaultSectionSize(22);
    edtLidos = new QLineEdit(this);
    edtGerados = new QLineEdit(this);
    for (QLineEdit *e : {edtLidos, edtGerados})
    {
        e->setEnabled(false);
        e->setFixedWidth(110);
        e->setAlignment(Qt::AlignRight);
    }
    lblAguarde = new QLabel(QStringLiteral("Aguarde, por Favor..."), this);
    lblAguarde->setVisible(false);

    auto *esquerda = new QVBoxLayout;
    auto *lojaL = new QHBoxLayout;
    lojaL->addWidget(new QLabel(QStringLiteral("Loja"), this));
    lojaL->addWidget(cmbLojas, 1);
    esquerda->addLayout(lojaL);
    esquerda->addWidget(grupo(QStringLiteral("Tipo de Exportação"), this, {rbCompleto, rbCategoria}));
    auto *secao = new QGroupBox(QStringLiteral("Seção"), this);
    auto *sl = new QHBoxLayout(secao);
    sl->addWidget(btnConsulta);
    sl->addWidget(edtCodCategoria);
    sl->addWidget(edtDescCategoria, 1);
    esquerda->addWidget(secao);
    esquerda->addWidget(grupo(QStringLiteral("Tamanho Código Barras"), this, {rbEan14, rbEan13}));
    esquerda->addWidget(grupo(QStringLiteral("Formato Código Barras"), this, {rbZeros, rbBrancos}));
    auto *tam = new QHBoxLayout;
    tam->addWidget(new QLabel(QStringLiteral("Quantidade de Caracteres para Geraçao da Descriçao do Produto"), this));
    tam->addWidget(edtTamanho);
    tam->addStretch();
    esquerda->addLayout(tam);
    auto *pasta = new QGroupBox(QStringLiteral("Nome do Arquivo - Produtos.Txt, escolha o Local de Geração"), this);
    auto *pl = new QHBoxLayout(pasta);
    pl->addWidget(edtPasta, 1);
    pl->addWidget(btnProssegue);
    esquerda->addWidget(pasta);
    auto *contadores = new QHBoxLayout;
    contadores->addWidget(new QLabel(QStringLiteral("Qtde. Produtos Lidos"), this));
    contadores->addWidget(edtLidos);
    contadores->addWidget(new QLabel(QStringLiteral("Gerados"), this));
    contadores->addWidget(edtGerados);
    contadores->addWidget(lblAguarde);
    contadores->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(esquerda);
    layout->addWidget(grdProdutos, 1);
    layout->addLayout(contadores);
    resize(680, 690);

    // clicked comes from the user and not from setChecked, so the defaults set above do not run
    // tipoClick; the disabled btnConsulta already matches them.
    connect(rbCompleto, &QRadioButton::clicked, this, [this] { tipoClick(); });
    connect(rbCategoria, &QRadioButton::clicked, this, [this] { tipoClick(); });
    connect(btnConsulta, &QPushButton::clicked, this, [this] { btnConsultaClick(); });
    connect(btnProssegue, &QPushButton::clicked, this, [this] { btnProssegueClick(); });
    // Runs last, when the widgets and connections of this window exist.
    FormCreate();
}

TfrmExpProd::~TfrmExpProd() = default;

void TfrmExpProd::FormShow()
{
    inventario::carregaLojas(cmbLojas, meios().sessao);
    // Picks the first store, or none (-1) when the list is empty.
    cmbLojas->setCurrentIndex(cmbLojas->count() > 0 ? 0 : -1);
    edtCodCategoria->setText(QStringLiteral(" "));
    // When AcessoPerfil refuses this window, looked up by its name and title, it closes during its
    // own opening.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
}

void TfrmExpProd::closeEvent(QCloseEvent *event)
{
    inventario::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmExpProd::tipoClick()
{
    // Reads the state of the button rather than which one was clicked, so both can share this
    // handler. Going back to the full export drops the category, so a later switch to the category
    // option starts unselected.
    const bool categoria = rbCategoria->isChecked();
    btnConsulta->setEnabled(categoria);
    if (!categoria)
    {
        edtCodCategoria->setText(QStringLiteral(" "));
        edtDescCategoria->clear();
    }
}

void TfrmExpProd::btnConsultaClick()
{
    // A lookup left without a choice yields an empty CategoriaConsultada, so an earlier choice is
    // replaced by empty fields and not kept.
    const auto c = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
    edtCodCategoria->setText(c.categoria);
    edtDescCategoria->setText(c.descricao);
    // Codes of up to nine characters are dropped; one of ten or more stays in the field.
    if (edtCodCategoria->text().size() <= 9)
        edtCodCategoria->clear();
}

void TfrmExpProd::leProdutos()
{
    // Shrinks to the headings and one blank row before reading, so a failed or empty read cannot
    // leave the previous products to be exported.
    grdProdutos->setRowCount(2);
    for (int c = 0; c < 3; ++c)
        grdProdutos->setCells(c, 1, QString());
    lblAguarde->setVisible(true);
    // Lets the label paint before the blocking read. User input is held back meanwhile, so a
    // second click cannot start another run inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool treze = rbEan13->isChecked();
    // nullopt stands for the full export; a value carries the code of the one category wanted.
    const std::optional<QString> categoria =
        rbCategoria->isChecked() ? std::optional<QString>(edtCodCategoria->text()) : std::nullopt;
    QList<QStringList> linhas;
    const bool leu = janelas::passoBanco(
        this,
        {.local = {},
         .texto = QStringLiteral("Erro de Conexão %1"),
         .titulo = QStringLiteral("Conexão com Banco"),
         .depois = [this] { Mensagem(QStringLiteral("Erro na Geração da Tabela"), QStringLiteral("Exportação")); },
         .registra = false,
         .desconecta = false},
        [&]
        {
            // Throws so that the query below is not tried without a connection.
            if (!janelas::conecta(this))
                throw janelas::erroSemConexao();
            // The rows are held in linhas, which lets the connection go before the grid is filled.
            linhas = relbalanco::produtosColetor(meios().banco.conexao(), categoria);
            meios().banco.Desconecta();
        });
    if (leu && !linhas.isEmpty())
    {
        edtLidos->setText(br::formatFloat(QStringLiteral("#,###,###0"), double(linhas.size())));
        // One row more than the products, for the headings: 3 products give 4 rows, filled from 1
        // to 3.
        grdProdutos->setRowCount(int(linhas.size()) + 1);
        for (int r = 0; r < linhas.size(); ++r)
            grdProdutos->setRows(r + 1,
                                 {linhas[r][0], coletor::celulaEan(linhas[r][1], treze),
                                  // cut where the collector's file (Windows-1252) counts its characters
                                  saida::ajusta(linhas[r][2], saida::Repertorio::Windows1252, tamanho, false)});
    }
    lblAguarde->setVisible(false);
}

void TfrmExpProd::btnProssegueClick()
{
    // The store number is the first two characters of the entry, so an entry that starts with 03
    // is checked as "03".
    pLoja = cmbLojas->currentText().left(2);
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cmbLojas->setFocus();
        return;
    }
    // toInt gives 0 for an empty text, which then counts as below the minimum. A value out of
    // range, such as 12 or 60, is reset to 50 and the run stops, so the user has to press the
    // button again.
    tamanho = So_Numeros(edtTamanho->text()).toInt();
    if (tamanho < 15 || tamanho > 50)
    {
        Mensagem(tamanho < 15 ? QStringLiteral("Mínimo 15 Caracteres") : QStringLiteral("Máximo 50 Caracteres"),
                 QStringLiteral("Exporta Produtos"));
        tamanho = 50;
        edtTamanho->setText(QStringLiteral("50"));
        return;
    }
    // Ends the path with a slash, also in the field the user sees: C:/coleta becomes C:/coleta/.
    if (!edtPasta->text().endsWith(u'/') && !edtPasta->text().endsWith(u'\\'))
        edtPasta->setText(edtPasta->text().trimmed() + u'/');
    const QString pasta = edtPasta->text();
    // The folder has to exist already; it is not created here.
    if (!QDir(pasta).exists())
    {
        Mensagem(QStringLiteral("Pasta não Encontrada. Selecione uma Pasta p/Geração do Arquivo Produtos.Txt"),
                 QStringLiteral("Exporta Arquivo"));
        return;
    }
    const QString caminho = QDir(pasta).filePath(QStringLiteral("Produtos.Txt"));
    if (rbCategoria->isChecked() && edtCodCategoria->text() == u" ")
    {
        Mensagem(QStringLiteral("Selecione a Categoria"), QStringLiteral("Exporta Produtos"));
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Gerar o Arquivo na pasta ") + pasta + QStringLiteral(" ?")))
        return;
    // leProdutos returns no result; what it read is found in the grid, which the user can look
    // over before the second question.
    leProdutos();
    if (!Confirma(QStringLiteral("Produtos na Grade. Podemos Gerar o Arquivo")))
        return;
    lblAguarde->setVisible(true);
    const bool treze = rbEan13->isChecked();
    const bool brancos = rbBrancos->isChecked();
    QStringList linhas;
    for (int r = 1; r < grdProdutos->RowCount(); ++r)
    {
        // An empty result from campoEan leaves the product out of the file, so the generated count
        // can be lower than the count read. Otherwise the line is the barcode field followed
        // directly by the description, with no separator, so the width of the barcode field
        // decides where the description starts.
        const QString campo = coletor::campoEan(grdProdutos->Cells(1, r), treze, brancos);
        if (!campo.isEmpty())
            linhas << campo + grdProdutos->Cells(2, r);
    }
    lblAguarde->setVisible(false);
    // The old file stays unless a complete new one takes its place.
    if (linhas.isEmpty())
    {
        edtGerados->setText(QStringLiteral("0"));
        Mensagem(QStringLiteral("Nenhum Produto para Gerar. O Arquivo ") + caminho +
                     QStringLiteral(" Anterior foi Mantido."),
                 QStringLiteral("Exportação"));
        return;
    }
    // grava answers with an error text; an empty one means that the file was written.
    const QString erro = coletor::grava(caminho, linhas);
    if (!erro.isEmpty())
    {
        edtGerados->setText(QStringLiteral("0"));
        Mensagem(QStringLiteral("Erro na Gravação do Arquivo ") + caminho + QStringLiteral(": ") + erro +
                     QStringLiteral(". O Arquivo Anterior foi Mantido."),
                 QStringLiteral("Exportação"));
        return;
    }
    edtGerados->setText(br::formatFloat(QStringLiteral("#,###,###0"), double(linhas.size())));
    Mensagem(QStringLiteral("Fim de Geração"), QStringLiteral("Exportação"));
    // Only a completed write gets here. After an early return the button stays enabled, so the
    // user can correct the input and try again; after a success nothing in this class enables it
    // again.
    btnProssegue->setEnabled(false);
}
