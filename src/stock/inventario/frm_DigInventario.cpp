#include "stock/inventario/frm_DigInventario.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace inventario;

namespace
{
constexpr int LinhasIniciaisDigitacao = 8;
const QString CaptionDigitacao = QStringLiteral("Digitação Manual de Inventário");
const QString TituloDigitacao = QStringLiteral("Digitação de Inventário");
const QString TituloLoja = QStringLiteral("Seleção de Loja");
const QString NaoEncontrado = QStringLiteral("Produto Não Encontrado");
const QString LocalGravaDigitacao = QStringLiteral("Erro Select frm_DigInventario, Digitação inventário");

Money quantidade(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return Money();
    return Money::fromString(TFuncGerais::So_Numerosv(t).replace(u',', u'.')).value_or(Money());
}
} // namespace

TfrmDigInventario::TfrmDigInventario(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadraoGrid(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edtQuantNova, &TfrmDigInventario::edtQuantNovaKeyPress);
    OnKeyDown(edtCodigo, &TfrmDigInventario::edtCodigoKeyDown);
    connect(cmbLojas, &QComboBox::currentIndexChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    cmbLojasChange();
            });
    connect(Btc3, &QPushButton::clicked, this, &TfrmDigInventario::Btc3Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmDigInventario::ComboBox1Change);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmDigInventario::btnConsultaClick);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmDigInventario::StringGridClick);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int c) { publicCol = c; });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmDigInventario::StringGridDblClick);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfrmDigInventario::StringGridDblClick);
}

TfrmDigInventario::~TfrmDigInventario() = default;

void TfrmDigInventario::setupUi()
{
    setObjectName(QStringLiteral("frmDigInventario"));
    setWindowTitle(CaptionDigitacao);
    resize(820, 600);
    const auto edit = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumContentsLength(30);
    Btc3 = new QPushButton(QStringLiteral("Confirma Loja e Prossegue"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    edtId = edit("edtId");
    edtId->setReadOnly(true);
    edtId->setMaximumWidth(50);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("0 Código Interno"), QStringLiteral("1 Código de Barras - EAN")});
    lblCodigo = new QLabel(QStringLiteral("Código do produto:"), this);
    edtCodigo = edit("edtCodigo");
    setNumbersOnly(edtCodigo);
    setMaxLength(edtCodigo, 9);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnImprime = new QPushButton(QStringLiteral("Imprime"), this);
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setEnabled(false);
    for (QPushButton *b : {Btc3, btnConsulta, btnImprime})
        b->setAutoDefault(false);
    edtDescricao = edit("edtDescricao");
    edt_Ean = edit("edt_Ean");
    edtQuantAnt = edit("edtQuantAnt");
    edtQuantNova = edit("edtQuantNova");
    edt_IdCodigo = edit("edt_IdCodigo");
    edt_IdCodigo->setVisible(false);
    lblDica = new QLabel(QStringLiteral("Duplo Click sobre a Coluna Classifica a mesma em Ordem Crescente"), this);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Id:"), this), 0, 0);
    g->addWidget(edtId, 1, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 1);
    g->addWidget(cmbLojas, 1, 1, 1, 2);
    g->addWidget(Btc3, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Tipo de Busca:"), this), 2, 0, 1, 2);
    g->addWidget(ComboBox1, 3, 0, 1, 2);
    g->addWidget(lblCodigo, 2, 2);
    g->addWidget(edtCodigo, 3, 2);
    g->addWidget(btnConsulta, 3, 3);
    g->addWidget(btnImprime, 3, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição:"), this), 4, 0);
    g->addWidget(edtDescricao, 5, 0, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Cód.Barras:"), this), 4, 3);
    g->addWidget(edt_Ean, 5, 3, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Qtd.anterior:"), this), 6, 0, 1, 2);
    g->addWidget(edtQuantAnt, 7, 0, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Quantidade:"), this), 6, 2);
    g->addWidget(edtQuantNova, 7, 2);
    g->addWidget(lblDica, 8, 0, 1, 5);
    g->setColumnStretch(2, 1);
    layoutPrincipal()->insertLayout(1, g);
    StringGrid->setColCount(6);
    // New opens the code, the quantity and the search; the rest is read from the product. Rest empties the
    // product's fields (its barcode stays) and locks them with the search.
    defineCampos({{.widget = edtId, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtCodigo, .limpaEmRepouso = true},
                  {.widget = edtDescricao, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtQuantAnt, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtQuantNova, .limpaEmRepouso = true},
                  {.widget = edt_Ean, .automatico = true, .limpa = false},
                  {.widget = btnConsulta, .limpa = false}});
}

void TfrmDigInventario::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmDigInventario::FormShow()
{
    carregaLojas(cmbLojas, meios().sessao);
    cmbLojas->setEnabled(false);
    Repouso();
    for (QWidget *w : {static_cast<QWidget *>(btnNovo), static_cast<QWidget *>(btnEditar),
                       static_cast<QWidget *>(btnDeletar), static_cast<QWidget *>(ComboBox1)})
        w->setEnabled(false);
    btnConsulta->setEnabled(false);
    StringGrid->setEnabled(true);
    TFuncGerais::DesenhaGrid(*StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisDigitacao);
    janelas::montaTitulos(StringGrid, {{" Id", 20}, {" Loja", 30}, {" Cód.produto", 80}, {" Descrição", 360},
                                       {" Cód.Barras", 120}, {" Qtd.anterior", 90}});
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), CaptionDigitacao))
    {
        close();
        return;
    }
    cmbLojas->setEnabled(true);
    m_preenchendo = true;
    cmbLojas->setCurrentIndex(cmbLojas->count() > 0 ? 0 : -1);
    m_preenchendo = false;
    pLoja = cmbLojas->currentText().left(2);
    cmbLojas->setFocus();
}

void TfrmDigInventario::FormClose()
{
    fechaJanela(this, meios().banco);
}

void TfrmDigInventario::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmDigInventario::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    pLoja = cmbLojas->currentText().left(2);
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        m_preenchendo = true;
        cmbLojas->setCurrentIndex(-1);
        m_preenchendo = false;
    }
}

void TfrmDigInventario::Btc3Click()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma Loja"), TituloLoja);
        return;
    }
    cmbLojas->setEnabled(false);
    Btc3->setEnabled(false);
    btnConsulta->setEnabled(true);
    edtId->setText(pLoja);
    MudaEstado(janelas::Estado::Repouso);
    carregaLista();
}

void TfrmDigInventario::carregaLista()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciaisDigitacao);
    janelas::montaTitulos(StringGrid, {{" Id", 20}, {" Loja", 30}, {" Cód.produto", 80}, {" Descrição", 360},
                                       {" Cód.Barras", 120}, {" Qtd.anterior", 90}});
    if (!janelas::conecta(this))
        return;
    QList<ItemContado> itens;
    janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Select frm_DigInventario, Lista"), .desconecta = false, .avisa = false},
        [&] { itens = InventarioSql(TFormBase::meios().banco.conexao()).contados(pLoja); });
    StringGrid->setRowCount(qMax(LinhasIniciaisDigitacao, int(itens.size()) + 1));
    for (int i = 0; i < itens.size(); ++i)
    {
        const ItemContado &c = itens[i];
        StringGrid->setRows(i + 1, {c.idLoja, pLoja, c.idProduto.rightJustified(10, u' '), c.descricao, c.ean,
                                    c.qtdInv.toString(3).rightJustified(12, u' ')});
    }
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
}

bool TfrmDigInventario::modoEan() const
{
    return ComboBox1->currentIndex() == 1;
}

void TfrmDigInventario::ComboBox1Change()
{
    lblCodigo->setText(modoEan() ? QStringLiteral("EAN do produto:") : QStringLiteral("Código do produto:"));
    setMaxLength(edtCodigo, modoEan() ? 14 : 9);
}

void TfrmDigInventario::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    ComboBox1->setEnabled(true);
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    Habilita();
    StringGrid->setEnabled(false);
    edtCodigo->setFocus();
}

bool TfrmDigInventario::BuscaProduto()
{
    QString codigo = edtCodigo->text().trimmed();
    if (modoEan())
    {
        codigo = codigo.rightJustified(14, u'0');
        edtCodigo->setText(codigo);
    }
    else
        edt_IdCodigo->setText(codigo);
    std::optional<ProdutoLoja> p;
    if (janelas::conecta(this))
        janelas::passoBanco(
            this, {.local = {}, .texto = QStringLiteral("Erro de Acesso %1"), .registra = false, .desconecta = false},
            [&]
            {
                InventarioSql dados(TFormBase::meios().banco.conexao());
                p = modoEan() ? dados.produtoPorEan(pLoja, codigo) : dados.produto(pLoja, codigo);
            });
    if (!p)
    {
        Mensagem(NaoEncontrado, TituloDigitacao);
        return false;
    }
    edtDescricao->setText(p->descricao);
    edtQuantAnt->setText(p->qtdInv.toString(3));
    edt_Ean->setText(p->ean);
    edt_IdCodigo->setText(p->idProduto);
    return true;
}

void TfrmDigInventario::edtCodigoKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
    {
        Key = 0;
        BuscaProduto();
    }
    else if (Key == Qt::Key_F2)
    {
        Key = 0;
        btnConsultaClick();
    }
}

void TfrmDigInventario::btnConsultaClick()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    if (pBotao != janelas::Estado::Inclui)
    {
        Mensagem(QStringLiteral("Escolha primeiro o tipo de operação.\n    Botões \"Novo\" ou \"Alterar\")"),
                 TituloDigitacao);
        return;
    }
    // closed without a product: the boxes are emptied
    const auto p = consulta::abre<TfrmConsProd>(this, meios()).value_or(ProdutoConsultado{});
    if (modoEan())
    {
        const QString ean = TFuncGerais::So_NumerosT(p.ean);
        edt_Ean->setText(ean);
        edtCodigo->setText(ean);
    }
    else
        edtCodigo->setText(p.id > 0 ? QString::number(p.id) : QString());
    edtDescricao->setText(p.descricao);
}

void TfrmDigInventario::edtQuantNovaKeyPress(QObject *, QChar &Key)
{
    if (Key == u'\r')
    {
        Key = QChar();
        salva();
        return;
    }
    if (Key == u'\b')
        return;
    if (Key == u'.')
        Key = u',';
    const QString t = edtQuantNova->text();
    const int virgula = int(t.indexOf(u','));
    if (Key == u',')
    {
        if (virgula >= 0)
            Key = QChar();
        return;
    }
    if (!Key.isDigit() || (virgula >= 0 && t.size() - virgula - 1 >= 3))
        Key = QChar();
}

void TfrmDigInventario::btnSalvarClick()
{
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        return;
    }
    // the count goes to the product whose code is on screen, found again now
    if (edtCodigo->text().trimmed().isEmpty() || !BuscaProduto())
    {
        if (edtCodigo->text().trimmed().isEmpty())
            Mensagem(NaoEncontrado, TituloDigitacao);
        return;
    }
    const Money nova = quantidade(edtQuantNova);
    const Money anterior = quantidade(edtQuantAnt);
    bool soma = false;
    if (anterior > Money())
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirma"),
                        QStringLiteral("           Deseja sobrepor a quantidade antiga? Clique em \"SIM\"\n"
                                       "Caso contrário, se deseja aculumar as quantidades, clique em \"NÃO\"."),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        const int resposta = ui::execModal(&box);
        if (resposta == QMessageBox::Cancel || (resposta != QMessageBox::Yes && resposta != QMessageBox::No))
        {
            Mensagem(QStringLiteral("Operação cancelada."), QStringLiteral("Digitação inventário"));
            return;
        }
        soma = resposta == QMessageBox::No;
    }
    std::optional<ContagemGravada> gravada;
    const QString id = edt_IdCodigo->text();
    const QString descricao = edtDescricao->text();
    const QString ean = edt_Ean->text();
    const bool ok = janelas::passoBanco(
        this, {.local = LocalGravaDigitacao},
        [&]
        {
            const QString complemento = QStringLiteral(" Cód.Id: ") + edtId->text() + QStringLiteral("  Descrição: ") +
                                        cmbLojas->currentText() + QStringLiteral(" id.produto") +
                                        TFuncGerais::completaZerosEsquerda(id, 10) + pLoja +
                                        QStringLiteral(" Descrição: ") + descricao;
            gravada = InventarioSql(meios().banco.conexao())
                          .gravaManualComLog(pLoja, id, nova, soma, complemento, sessao().nomeUsuario);
        });
    if (!ok)
        return;
    if (!gravada)
    {
        Mensagem(NaoEncontrado, TituloDigitacao);
        return;
    }
    poeNaLista(id, descricao, ean, TFuncGerais::Retorna_IntFra(gravada->depois).remove(u'.').rightJustified(12, u' '));
    Repouso();
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::meios().banco.Desconecta();
    Mensagem(QStringLiteral("Gravado, Informe o Próximo Item"), QStringLiteral("Digitação Iventário"));
    ComboBox1->setEnabled(false);
    btnNovoClick();
}

void TfrmDigInventario::poeNaLista(const QString &idProduto, const QString &descricao, const QString &ean,
                                   const QString &qtd)
{
    int linha = -1;
    for (int r = 1; r < StringGrid->RowCount() && linha < 0; ++r)
        if (!StringGrid->Cells(2, r).trimmed().isEmpty() &&
            StringGrid->Cells(2, r).trimmed().toLongLong() == idProduto.toLongLong())
            linha = r;
    for (int r = 1; r < StringGrid->RowCount() && linha < 0; ++r)
        if (StringGrid->Cells(2, r).trimmed().isEmpty())
            linha = r;
    if (linha < 0)
    {
        linha = StringGrid->RowCount();
        StringGrid->setRowCount(linha + 1);
    }
    StringGrid->setRows(linha, {pLoja, pLoja, idProduto, descricao, ean, qtd});
}

void TfrmDigInventario::btnEditarClick()
{
    Mensagem(QStringLiteral("Opção desabilitada."), QStringLiteral("Digitação inventário"));
    Repouso();
}

void TfrmDigInventario::btnDeletarClick()
{
    Mensagem(QStringLiteral("Opção desabilitada."), QStringLiteral("Digitação inventário"));
    Repouso();
}

void TfrmDigInventario::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
}

void TfrmDigInventario::StringGridClick()
{
    const int r = StringGrid->Row();
    if (pBotao != janelas::Estado::Repouso || r < 1 || StringGrid->Cells(StringGrid->Col(), r).isEmpty())
        return;
    edtId->setText(StringGrid->Cells(0, r));
    edtCodigo->setText(StringGrid->Cells(2, r).trimmed());
    edtDescricao->setText(StringGrid->Cells(3, r));
    edtQuantAnt->setText(StringGrid->Cells(5, r).trimmed());
}

void TfrmDigInventario::StringGridMouseDown(int x, int y)
{
    publicCol = colunaDoTitulo(x, y, publicCol);
}

void TfrmDigInventario::StringGridDblClick()
{
    TFuncGerais::SortStringGrid(*StringGrid, publicCol, false);
}
