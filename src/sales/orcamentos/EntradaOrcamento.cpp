/*
 * The entry form of a quote, built onto a window passed in by its owner: customer, store, one
 * product line and the grid of items. A product code confirmed with Enter brings the description
 * and price, and Enter in the price works out the item total. Adding a row is left to the owner,
 * through confereItem and then escreveLinha, and so is removal, through a callback. Reads go
 * through conectaOrcamentos and leOrcamentos, which tell the user about a failure.
 * carregaOrcamento fills the same fields and grid from a stored quote.
 */
#include "sales/orcamentos/EntradaOrcamento.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Crud_PadraoGrid.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "sales/orcamentos/dados/OrcamentosSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace janelas;

namespace orcamentos
{
namespace
{
const QString FormatoValor = QStringLiteral("###,###,###0.00");
const QString TituloExclusao = QStringLiteral("Exclusão de Itens na Grade");
} // namespace

// The cents are cut, not rounded: 1.99 times 1.255 is 2.49745, kept as 2.4974, raw 24974; the
// integer division by 100 and back leaves 24900, which is 2.49.
Money totalItem(Money preco, Money qtde)
{
    const Money produto = preco * qtde; // to the ten-thousandth, ties to even
    return Money::fromRaw(produto.raw() / 100 * 100);
}

QString formataValor(Money valor)
{
    return br::formatFloat(FormatoValor, valor);
}

// The length alone decides: 14 characters are masked as a CNPJ and 11 as a CPF, so the text must
// come without punctuation. Any other length comes back unchanged.
QString mascaraDocumento(const QString &digitos)
{
    if (digitos.size() == 14)
        return TFuncGerais::mascaraCNPJ(digitos);
    if (digitos.size() == 11)
        return TFuncGerais::mascaraCPF(digitos);
    return digitos;
}

QString documentoCliente(const janelas::MeiosJanela &m, const QString &texto)
{
    return fornecedores::chaveParceiro(m.banco, m.erros, texto);
}

bool conectaOrcamentos(TFormBase *janela)
{
    if (janelas::conecta(janela))
        return true;
    avisaSemConexao(janela);
    return false;
}

// The tag goes both into the place of the error and into the message: "Prod" gives "Erro Prod
// Cheque Internet/Firewall". The result is false when the step failed, and what the step was to
// fill cannot be relied on then.
bool leOrcamentos(TFormBase *janela, const QString &local, const QString &tag, const std::function<void()> &passo)
{
    return passoBanco(janela,
                      {.local = local + tag,
                       .texto = QStringLiteral("Erro ") + tag + QStringLiteral(" Cheque Internet/Firewall"),
                       .titulo = QStringLiteral("Erro Carregando Tabela")},
                      passo);
}

bool checaCliente(TFormBase *janela, OrcamentosSql &dados, const QString &local, QLineEdit *cnpj, QLineEdit *razao)
{
    const QString doc = documentoCliente(janela->meios(), cnpj->text());
    cnpj->setText(doc);
    std::optional<QString> nome;
    // nome stays empty when there is no connection, when the read fails and when the customer is
    // unknown, so all three end in the notice below and an empty name.
    if (conectaOrcamentos(janela))
        leOrcamentos(janela, local, QStringLiteral("Fornec"), [&] { nome = dados.cliente(doc); });
    if (nome)
        razao->setText(*nome);
    else
    {
        janela->Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
        razao->clear();
    }
    // The search needed the bare document; the field gets the masked form back whether or not the
    // customer was found.
    cnpj->setText(mascaraDocumento(doc));
    return nome.has_value();
}

void escolheCliente(TFormBase *dono, const janelas::Meios &meios, QLineEdit *cnpj, QLineEdit *razao)
{
    // Leaving the look-up without a choice yields a default record, and its values overwrite both
    // fields.
    const auto f = consulta::abre<TfrmConsFornec>(dono, meios).value_or(FornecedorConsultado{});
    cnpj->setText(f.cnpjCpf);
    razao->setText(f.razaoSocial);
    cnpj->setFocus();
}

void preencheLojas(QComboBox *cmb, const SessaoUsuario &sessao)
{
    const QStringList &lojasRede = sessao.lojasRede;
    cmb->clear();
    // Entry 0 of lojasRede is left out: of three entries the last two are listed and the second is
    // selected. With one entry or none the list stays empty and nothing is selected.
    for (int i = 1; i < lojasRede.size(); ++i)
        cmb->addItem(lojasRede[i]);
    cmb->setCurrentIndex(cmb->count() > 0 ? 0 : -1);
}

EntradaOrcamento::EntradaOrcamento(TCrudPadraoGrid *janela, const janelas::Meios &meios, const QString &localErro,
                                   const QString &titulo, QWidget *extras, std::function<void(int linha)> removeItem)
    : local(localErro), m_janela(janela), m_meios(meios), m_removeItem(std::move(removeItem))
{
    janela->setWindowTitle(titulo);
    janela->resize(860, 640);
    cmb_Loja = new QComboBox(janela);
    edt_CnpjFab = new QLineEdit(janela);
    TFormBase::setMaxLength(edt_CnpjFab, 14);
    btnConsulta = new QPushButton(QStringLiteral("Consulta ou <F2>"), janela);
    edt_RazaoFab = new QLineEdit(janela);
    edt_RazaoFab->setReadOnly(true);
    edt_TotalNota = new QLineEdit(janela);
    edt_TotalNota->setReadOnly(true);
    edt_IdProd = new QLineEdit(janela);
    TFormBase::setMaxLength(edt_IdProd, 8);
    TFormBase::setNumbersOnly(edt_IdProd);
    btn_ConsProd = new QPushButton(QStringLiteral("Consulta ou <F2>"), janela);
    edt_DescProd = new QLineEdit(janela);
    edt_DescProd->setReadOnly(true);
    edt_Qtde = new QLineEdit(janela);
    TFormBase::setMaxLength(edt_Qtde, 10);
    edtValor = new QLineEdit(janela);
    TFormBase::setMaxLength(edtValor, 12);
    edt_TotItem = new QLineEdit(janela);
    edt_TotItem->setReadOnly(true);
    btn_IncItem = new QPushButton(QStringLiteral("Inclui na Grade"), janela);
    for (QLineEdit *e : {edt_TotalNota, edt_Qtde, edtValor, edt_TotItem})
        e->setAlignment(Qt::AlignRight);

    auto *campos = new QGridLayout;
    // Each form row takes two grid rows, the label at linha * 2 and the field below it. Form row 3
    // has its fields in grid row 7, which is why the buttons added directly use the odd rows 3, 5
    // and 7.
    auto poe = [&](const QString &rot, QWidget *w, int linha, int coluna, int span = 1)
    {
        campos->addWidget(rotulo(rot, janela), linha * 2, coluna, 1, span);
        campos->addWidget(w, linha * 2 + 1, coluna, 1, span);
    };
    poe(QStringLiteral("Selecione a Loja"), cmb_Loja, 0, 0, 3);
    // The owner's optional extra widget sits beside the store, spanning its label and field rows.
    if (extras)
        campos->addWidget(extras, 0, 3, 2, 2);
    poe(QStringLiteral("Total Orçamento"), edt_TotalNota, 0, 5);
    poe(QStringLiteral("Cnpj Cliente"), edt_CnpjFab, 1, 0);
    campos->addWidget(btnConsulta, 3, 1);
    campos->addWidget(edt_RazaoFab, 3, 2, 1, 4);
    poe(QStringLiteral("Id.Produto"), edt_IdProd, 2, 0);
    campos->addWidget(btn_ConsProd, 5, 1);
    campos->addWidget(edt_DescProd, 5, 2, 1, 4);
    poe(QStringLiteral("Qtde.Unid."), edt_Qtde, 3, 0);
    poe(QStringLiteral("Venda"), edtValor, 3, 1);
    poe(QStringLiteral("Total"), edt_TotItem, 3, 2);
    campos->addWidget(btn_IncItem, 7, 5);
    for (int c = 0; c < 6; ++c)
        campos->setColumnStretch(c, 1);
    janela->layoutPrincipal()->addLayout(campos);
    janela->layoutPrincipal()->addWidget(
        rotulo(QStringLiteral("< Pressione Duplo CLick sobre a Linha que Deseja Excluir >"), janela));
    janela->layoutPrincipal()->addWidget(janela->StringGrid, 1);
    TFuncGerais::DesenhaGrid(*janela->StringGrid);
    iniciaGrade();

    janela->FormCreate();
    janela->OnKeyPress(edt_Qtde, &TFormBase::SoNumerosDecimais);
    janela->OnKeyPress(edtValor, std::bind_front(&EntradaOrcamento::edtValorKeyPress, this));
    janela->OnKeyPress(edt_IdProd, std::bind_front(&EntradaOrcamento::edt_IdProdKeyPress, this));
    janela->OnKeyDown(edt_IdProd, std::bind_front(&EntradaOrcamento::edt_IdProdKeyUp, this));
    // The window is the context object, so Qt removes these connections with it. The lambdas and
    // the key handlers above still call through this, so this object must live as long as the
    // window can send events.
    QObject::connect(btn_ConsProd, &QPushButton::clicked, janela, [this] { btn_ConsProdClick(); });
    QObject::connect(janela->StringGrid, &QAbstractItemView::doubleClicked, janela, [this] { StringGridDblClick(); });
}

EntradaOrcamento::~EntradaOrcamento() = default;

OrcamentosSql &EntradaOrcamento::sql()
{
    // Created on first use, because the connection is asked for here; the callers in this class
    // reach it inside a step, after conectaOrcamentos has succeeded. The object is then kept and
    // reused.
    if (!m_dados)
        m_dados = std::make_unique<OrcamentosSql>(m_janela->meios().banco.conexao());
    return *m_dados;
}

void EntradaOrcamento::iniciaGrade()
{
    ::StringGrid *grade = m_janela->StringGrid;
    // Shrinking to the title row first throws the old items away; going straight to 10 rows would
    // keep the first nine of them.
    grade->setRowCount(1);
    grade->setColCount(6);
    grade->setRowCount(10);
    // The columns stand in the order in which escreveLinha and carregaOrcamento write them, with
    // the item's record id last.
    montaTitulos(
        grade,
        {{" Id Prod", 80}, {" Desc.Produto", 350}, {" Qtde", 80}, {" Venda", 80}, {" Total", 90}, {"Id Reg", 80}});
    grade->verticalHeader()->setDefaultSectionSize(22);
}

int EntradaOrcamento::codigoLoja() const
{
    // The first two characters of the entry are the store code, so an entry starting with "07"
    // gives 7. No selection gives 0.
    return cmb_Loja->currentIndex() < 0 ? 0 : cmb_Loja->currentText().left(2).toInt();
}

// Adds up the totals as they stand in the grid, already cut to cents, so the sum agrees with the
// rows shown: 10.00 and 2.49 give 12.49. Blank rows are skipped, and it has to be called again
// after the grid changes.
void EntradaOrcamento::SomaNota()
{
    const ::StringGrid *grade = m_janela->StringGrid;
    Money total;
    for (int r = 1; r < grade->RowCount(); ++r)
        if (!grade->Cells(ColTotal, r).trimmed().isEmpty())
            total += TFuncGerais::moneyOf(grade->Cells(ColTotal, r));
    pTotal = total;
    edt_TotalNota->setText(formataValor(total));
}

// The code is compared as exact text and the first match wins. Row 0 holds the titles and is never
// returned, so a result above 0 means found.
int EntradaOrcamento::linhaDoProduto(const QString &id) const
{
    const ::StringGrid *grade = m_janela->StringGrid;
    for (int r = 1; r < grade->RowCount(); ++r)
        if (grade->Cells(ColProd, r) == id)
            return r;
    return -1;
}

void EntradaOrcamento::buscaProduto()
{
    const qint64 id = edt_IdProd->text().trimmed().toLongLong();
    std::optional<ProdutoOrcado> p;
    if (conectaOrcamentos(m_janela))
        leOrcamentos(m_janela, local, QStringLiteral("Prod"), [&] { p = sql().produto(id, codigoLoja()); });
    // A lost connection, a failed read and an unknown product all arrive here with p empty. The
    // typed code stays in its field for correction, while the description and price are cleared.
    if (!p)
    {
        m_janela->Mensagem(QStringLiteral("Não encontrei o Produto"));
        edt_DescProd->clear();
        edtValor->clear();
        return;
    }
    edt_DescProd->setText(p->descricao);
    // the store's price in the form the field reads back
    edtValor->setText(p->venda.isEmpty() ? QString() : formataValor(Money::fromString(p->venda).value_or(Money())));
    // Runs after the store's price is filled in, because for a product already in the grid the
    // quantity and price of its row must replace that price.
    const int r = linhaDoProduto(edt_IdProd->text().trimmed());
    if (r > 0)
    {
        m_janela->Mensagem(QStringLiteral("Item já Cadastrado, será alterado"));
        edt_Qtde->setText(m_janela->StringGrid->Cells(ColQtde, r));
        edtValor->setText(m_janela->StringGrid->Cells(ColVenda, r));
    }
}

void EntradaOrcamento::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        buscaProduto();
}

// Hooked to key down in the constructor, despite its name; F2 does the same as the look-up button.
void EntradaOrcamento::edt_IdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btn_ConsProdClick();
}

void EntradaOrcamento::btn_ConsProdClick()
{
    const ProdutoConsultado escolhido = consulta::abre<TfrmConsProd>(m_janela, m_meios).value_or(ProdutoConsultado{});
    // A look-up closed without a choice leaves the fields as they were. A choice fills only the
    // code and description; the price and the check for a repeated item come with Enter in the
    // code field.
    if (escolhido.id > 0)
    {
        edt_IdProd->setText(QString::number(escolhido.id));
        edt_DescProd->setText(escolhido.descricao);
    }
}

void EntradaOrcamento::edtValorKeyPress(QObject *Sender, QChar &Key)
{
    // The filter receives Key by reference and may change it, so the test for Enter comes after
    // it.
    m_janela->SoNumerosDecimais(Sender, Key);
    if (Key != QChar(13))
        return;
    // An empty price counts as 0 here, so Enter still gives a total; confereItem is what refuses
    // it.
    if (edtValor->text().trimmed().isEmpty())
        edtValor->setText(QStringLiteral("0"));
    const Money preco = TFuncGerais::moneyOf(edtValor->text());
    edtValor->setText(formataValor(preco));
    edt_TotItem->setText(formataValor(totalItem(preco, TFuncGerais::moneyOf(edt_Qtde->text()))));
}

bool EntradaOrcamento::confereItem()
{
    if (edt_IdProd->text().trimmed().isEmpty())
    {
        m_janela->Mensagem(QStringLiteral("Informe o Produto"));
        return false;
    }
    const Money preco = TFuncGerais::moneyOf(edtValor->text());
    const Money qtde = TFuncGerais::moneyOf(edt_Qtde->text());
    // Zero and negative quantities are refused, and the quantity is checked before the price, so
    // with both wrong the user hears of the quantity first.
    if (qtde <= Money())
    {
        m_janela->Mensagem(QStringLiteral("Informe a Quantidade"));
        return false;
    }
    if (preco <= Money())
    {
        m_janela->Mensagem(QStringLiteral("Informe o Valor"));
        return false;
    }
    // Worked out again because the quantity or price may have changed since the last Enter in the
    // price field, and escreveLinha copies this field into the grid.
    edt_TotItem->setText(formataValor(totalItem(preco, qtde)));
    return true;
}

void EntradaOrcamento::escreveLinha(int r, const QString &idReg)
{
    ::StringGrid *grade = m_janela->StringGrid;
    // A row past the end adds exactly one row and writes there: with 10 rows, both 10 and 15 end
    // up in the new row 10.
    if (r >= grade->RowCount())
    {
        grade->setRowCount(grade->RowCount() + 1);
        r = grade->RowCount() - 1;
    }
    // The texts are copied from the fields as they stand, so confereItem has to pass first for the
    // total to match.
    grade->setRows(r, {edt_IdProd->text().trimmed(), edt_DescProd->text(), edt_Qtde->text(), edtValor->text(),
                       edt_TotItem->text(), idReg});
}

void EntradaOrcamento::limpaItem()
{
    for (QLineEdit *e : {edt_IdProd, edt_DescProd, edt_Qtde, edtValor, edt_TotItem})
        e->clear();
}

void EntradaOrcamento::StringGridDblClick()
{
    const int r = m_janela->StringGrid->Row();
    // Refuses the title row and the blank rows, whose empty product cell converts to 0.
    if (r < 1 || m_janela->StringGrid->Cells(ColProd, r).toLongLong() <= 0)
    {
        m_janela->Mensagem(QStringLiteral("Selecione um Item Válido"), TituloExclusao);
        return;
    }
    // Only the row number is handed over; the callback has to change the grid and the total. It
    // must have been set, since calling an empty std::function throws.
    m_removeItem(r);
}

bool EntradaOrcamento::carregaOrcamento(int id)
{
    // Emptied before the read, so a quote that fails to load does not leave the items of the
    // previous one on screen.
    iniciaGrade();
    QList<LinhaOrcamento> linhas;
    bool lido = false;
    if (conectaOrcamentos(m_janela))
        lido = leOrcamentos(m_janela, local, QStringLiteral("ConsOrca"), [&] { linhas = sql().carrega(id); });
    // A failed read and a quote without rows are treated alike: the header fields are cleared and
    // pId_Orca goes to 0, so no earlier quote stays current.
    if (!lido || linhas.isEmpty())
    {
        edt_CnpjFab->clear();
        edt_RazaoFab->clear();
        edt_TotalNota->setText(formataValor(Money()));
        cmb_Loja->setCurrentIndex(-1);
        pId_Orca = 0;
        return false;
    }
    // The header data is taken from the first row alone; the later rows are used only for their
    // items.
    const LinhaOrcamento &c = linhas.first();
    edt_CnpjFab->setText(mascaraDocumento(c.cnpjCli));
    edt_RazaoFab->setText(c.razaoSocial);
    edt_TotalNota->setText(formataValor(c.vlTotal));
    // The store is looked up with two digits, so store 7 is searched for as "07".
    cmb_Loja->setCurrentIndex(TFuncGerais::BuscaLoja(cmb_Loja, QString::number(c.idLoja).rightJustified(2, u'0')));
    pId_Orca = c.idOrca;
    ::StringGrid *grade = m_janela->StringGrid;
    int r = 1;
    for (const LinhaOrcamento &l : linhas)
    {
        // Nine items fit the 10 rows set by iniciaGrade; the tenth makes it 11, and from there the
        // grid grows by one row per item.
        if (r >= grade->RowCount())
            grade->setRowCount(r + 1);
        // The item total is computed again with totalItem, so loaded rows are cut to cents in the
        // same way as typed ones.
        grade->setRows(r, {l.idProd, l.descricao, formataValor(l.qtde), formataValor(l.venda),
                           formataValor(totalItem(l.venda, l.qtde)), l.idItem});
        ++r;
    }
    return true;
}
} // namespace orcamentos
