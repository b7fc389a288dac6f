/*
 * Runs the quotation window: a new quotation is typed into an item grid, checked and stored in one
 * call, and a stored one can be looked up, edited, deleted or printed. The entry object holds the
 * current id, the running total and the data access, which the handlers here share. Id 0 means
 * that no quotation is held, and the print button and the deletion refuse it. Saving needs the
 * insert state that New sets, and then fills in the id a print uses. Lookup and edit share one
 * search step, and save and delete stop at a failed database step before anything is cleared.
 */
#include "sales/orcamentos/frm_Orcamento.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sales/orcamentos/dados/OrcamentosSql.h"
#include "sales/orcamentos/frm_OrcaCons.h"
#include "sales/orcamentos/frm_OrcamentoAlt.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

using namespace janelas;
using namespace orcamentos;

namespace
{
const QString NaoEncontrado = QStringLiteral("Orçamento não Encontrado");
const QString ConsulteOrcamento = QStringLiteral("Consulte p/Selecionar um Orçamento");

// The name of the chain's first store: its entry from the fourth character to the blank before the first bar.
QString primeiraLoja(const QStringList &lojasRede)
{
    // The name comes from the second entry, so a list with fewer than two entries gives an empty
    // name.
    if (lojasRede.size() < 2)
        return {};
    const QString e = lojasRede[1];
    const int barra = e.indexOf(u'|');
    // In "01-Centro |x" the bar is at 10, so 10 - 1 - 3 = 6 characters from position 3 give
    // "Centro"; without a bar everything from position 3 on is taken.
    return (barra < 0 ? e.mid(3) : e.mid(3, barra - 1 - 3)).trimmed();
}
} // namespace

// The order matters: the validity field and the two buttons go into the extras panel, the panel
// goes into the entry, and only then can the field list and the handlers point at the entry's
// widgets. The entry hands a row to be removed back through the callback.
TfrmOrcamento::TfrmOrcamento(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TCrudPadraoGrid(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmOrcamento"));
    auto *extras = new QWidget(this);
    auto *g = new QGridLayout(extras);
    g->setContentsMargins(0, 0, 0, 0);
    edtValidade = new QLineEdit(extras);
    // Eight characters are enough for both "31/12/26" and "31122026", two of the forms that
    // validade takes.
    setMaxLength(edtValidade, 8);
    SpeedButton1 =
        botao(QStringLiteral("SpeedButton1"), QStringLiteral("Consulta"), QStringLiteral("Consulta"), extras);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), QStringLiteral("Imprime"), QStringLiteral("Imprime"), extras);
    g->addWidget(rotulo(QStringLiteral("Validade"), extras), 0, 0);
    g->addWidget(edtValidade, 1, 0);
    g->addWidget(SpeedButton1, 1, 1);
    g->addWidget(SpeedButton2, 1, 2);
    entrada =
        std::make_unique<EntradaOrcamento>(this, m_faces, LocalErro, QStringLiteral("Cadastramento de Orçamentos"),
                                           extras, [this](int linha) { removeItem(linha); });
    // New empties the item and customer and opens the entry; the read-only names and totals are only emptied
    defineCampos({{.widget = entrada->edt_IdProd},
                  {.widget = entrada->edt_DescProd, .repousa = false},
                  {.widget = entrada->edt_Qtde},
                  {.widget = entrada->edt_TotItem, .repousa = false},
                  {.widget = entrada->edtValor},
                  {.widget = entrada->edt_CnpjFab},
                  {.widget = entrada->edt_RazaoFab, .repousa = false},
                  {.widget = entrada->btn_IncItem, .limpa = false},
                  {.widget = edtValidade, .limpa = false},
                  {.widget = entrada->cmb_Loja, .limpa = false},
                  {.widget = entrada->btnConsulta, .limpa = false},
                  {.widget = entrada->btn_ConsProd, .limpa = false}});
    OnKeyPress(entrada->edt_CnpjFab, &TfrmOrcamento::edt_CnpjFabKeyPress);
    OnKeyDown(entrada->edt_CnpjFab, &TfrmOrcamento::edt_CnpjFabKeyUp);
    OnKeyPress(edtValidade, &TfrmOrcamento::edtValidadeKeyPress);
    connect(entrada->btnConsulta, &QPushButton::clicked, this, &TfrmOrcamento::btnConsultaClick);
    connect(entrada->btn_IncItem, &QPushButton::clicked, this, &TfrmOrcamento::btn_IncItemClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmOrcamento::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmOrcamento::SpeedButton2Click);
}

TfrmOrcamento::~TfrmOrcamento() = default;

void TfrmOrcamento::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TCrudPadraoGrid::closeEvent(event);
}

// Starts from an empty grid and a zero total. The stores are filled in before one is selected, and
// the selection comes after the clearing and resting steps; -1 selects none when the list is
// empty.
void TfrmOrcamento::FormShow()
{
    entrada->pTotal = Money();
    entrada->iniciaGrade();
    preencheLojas(entrada->cmb_Loja, meios().sessao);
    Limpa();
    Repouso();
    entrada->cmb_Loja->setCurrentIndex(entrada->cmb_Loja->count() > 0 ? 0 : -1);
}

// Drops the held id first, so the print button finds no quotation until the new one is saved. The
// insert state set here is what btnSalvarClick demands, and grid and total are reset together so
// that no old sum stays beside an empty grid.
void TfrmOrcamento::btnNovoClick()
{
    entrada->pId_Orca = 0;
    MudaEstado(janelas::Estado::Inclui);
    entrada->edt_CnpjFab->clear();
    entrada->edt_RazaoFab->clear();
    Habilita();
    entrada->iniciaGrade();
    entrada->pTotal = Money();
    entrada->edt_TotalNota->clear();
    entrada->cmb_Loja->setFocus();
}

void TfrmOrcamento::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    // Only Enter (13) starts the customer check, so nothing is looked up while the number is still
    // being typed.
    if (Key != QChar(13))
        return;
    if (!checaCliente(this, entrada->sql(), entrada->local, entrada->edt_CnpjFab, entrada->edt_RazaoFab))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
}

void TfrmOrcamento::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmOrcamento::btnConsultaClick()
{
    escolheCliente(this, m_faces, entrada->edt_CnpjFab, entrada->edt_RazaoFab);
}

// "31122026" becomes "3112" plus "26", so "311226" goes on to the shared date check without its
// century. Text with a slash, another length or a character that is no digit goes there as typed,
// only trimmed.
QString TfrmOrcamento::validade(const QString &texto)
{
    const QString t = texto.trimmed();
    // eight digits are day, month and a four-digit year, not a six-digit date with two more
    if (!t.contains(u'/') && t.size() == 8 && TFuncGerais::So_NumerosT(t) == t)
        return TFuncGerais::Valida_FormataData(t.left(4) + t.right(2));
    return TFuncGerais::Valida_FormataData(t);
}

void TfrmOrcamento::edtValidadeKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString v = validade(edtValidade->text());
    // The result is written back before it is tested, so an invalid date also empties the field.
    edtValidade->setText(v);
    if (v.isEmpty())
        Mensagem(QStringLiteral("Data Inválida"));
}

void TfrmOrcamento::btn_IncItemClick()
{
    if (!entrada->confereItem())
        return;
    // A product already in the grid has its row overwritten, so it does not appear twice.
    // Otherwise a row with an empty product cell is used, and only without one does the item go to
    // RowCount(), one past the last: with rows 0 and 1 taken, that is row 2.
    int r = entrada->linhaDoProduto(entrada->edt_IdProd->text().trimmed());
    if (r < 0)
        r = entrada->linhaDoProduto(QString());
    if (r < 0)
        r = StringGrid->RowCount();
    // escreveLinha gets only the row number, so the entry fields must still be filled when it
    // runs; they are cleared after the row is written and the sum renewed.
    entrada->escreveLinha(r);
    entrada->SomaNota();
    entrada->limpaItem();
    entrada->edt_IdProd->setFocus();
}

// Changes the grid alone, since the rows reach the database together at the save. Summing again
// after the deletion keeps the total, which the save tests and stores, in step with the rows left.
void TfrmOrcamento::removeItem(int row)
{
    if (pBotao == janelas::Estado::Repouso)
    {
        Mensagem(QStringLiteral("Exclusão de Item somente na Inclusão ou Alteração"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return;
    GridDeleteRow(row, StringGrid);
    entrada->SomaNota();
}

// The checks on the typed values come before the customer lookup, and the connection for the write
// is asked for only after the user confirms. An early return leaves the typing in place to be
// corrected.
void TfrmOrcamento::btnSalvarClick()
{
    // Only a new quotation is stored here; the items of a stored one are changed in the editor
    // that btnEditarClick opens.
    if (pBotao != janelas::Estado::Inclui)
        return;
    if (entrada->cmb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a Loja"));
        return;
    }
    if (entrada->edt_CnpjFab->text().trimmed().size() < 11)
    {
        Mensagem(QStringLiteral("Informe o Cliente"));
        return;
    }
    QList<Item> itens;
    // Starts below the heading row and leaves out rows without a product, so a blank row is not
    // stored. Each item is read back from the cells as product number, price and quantity, in that
    // order.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(EntradaOrcamento::ColProd, r).isEmpty())
            itens << Item{TFuncGerais::So_NumerosT(StringGrid->Cells(EntradaOrcamento::ColProd, r)).toLongLong(),
                          TFuncGerais::moneyOf(StringGrid->Cells(EntradaOrcamento::ColVenda, r)),
                          TFuncGerais::moneyOf(StringGrid->Cells(EntradaOrcamento::ColQtde, r))};
    // Two cases are refused: a grid without products, and products whose total is zero.
    if (entrada->pTotal == Money() || itens.isEmpty())
    {
        Mensagem(QStringLiteral("Orçamento Vazio"));
        return;
    }
    // a customer the check does not find is not saved
    if (!checaCliente(this, entrada->sql(), entrada->local, entrada->edt_CnpjFab, entrada->edt_RazaoFab))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        return;
    }
    // Enter may not have been pressed in the field, so the date is normalised again here, and the
    // header takes this value instead of the raw text.
    const QString limite = validade(edtValidade->text());
    if (limite.isEmpty())
    {
        Mensagem(QStringLiteral("Data de Validade"));
        return;
    }
    edtValidade->setText(limite);
    if (!Confirma(QStringLiteral("Confirma Gravação ?")))
        return;
    if (!conectaOrcamentos(this))
        return;
    const Cabecalho c{entrada->codigoLoja(), documentoCliente(meios(), entrada->edt_CnpjFab->text()),
                      TFuncGerais::Dat_Car(relogio::hoje()), entrada->pTotal, TFuncGerais::StrToDataInv(limite)};
    Gravacao g;
    // Handed to grava by pointer and read by the lambda only when an error arrives, so it tells
    // whether the failure came at the header or at the items.
    bool nosItens = false;
    // a header that cannot be written says only the database's words; the items' failure is logged
    const auto falha = [&](const db::DbError &) -> Falha
    {
        if (!nosItens)
            return janelas::soAviso(QStringLiteral("Sem Conexão %1"));
        return {.local = entrada->local + QStringLiteral("InsOrca"),
                .texto = QStringLiteral("Erro InsOrca Cheque Internet/Firewall"),
                .titulo = QStringLiteral("Erro Carregando Tabela")};
    };
    if (!janelas::passoBancoPorErro(this, falha, [&] { g = entrada->sql().grava(c, itens, &nosItens); }))
        return;
    if (!g.recusa.isEmpty())
    {
        // a customer or product deleted since it was typed: nothing stored, the typing kept
        Mensagem(g.recusa);
        return;
    }
    // Saved: the window rests holding this quotation, so another "Gravar" cannot store it twice.
    entrada->pId_Orca = g.id;
    Repouso();
    Mensagem(QStringLiteral("Gravado com Sucesso"));
    if (Confirma(QStringLiteral("Deseja Imprimir ?")))
        imprime(QStringLiteral("Rel_Orcamento.fr3"), false);
}

// Drops the held id before the dialog opens, so a cancel leaves no quotation held. An id that was
// picked but could not be loaded is still returned: 0 means cancelled, while 57 with `achado`
// false means picked but not found.
int TfrmOrcamento::escolheOrcamento(bool &achado)
{
    entrada->pId_Orca = 0;
    TfrmOrcaCons consulta(this, m_faces);
    ui::execModal(&consulta);
    const int id = consulta.pId_Orcamento;
    achado = id != 0 && entrada->carregaOrcamento(id);
    if (id != 0 && !achado)
        Mensagem(NaoEncontrado);
    return id;
}

void TfrmOrcamento::SpeedButton1Click()
{
    bool achado = false;
    // Any choice brings the window to rest, even one that was not found; a cancel leaves the state
    // as it was.
    if (escolheOrcamento(achado) != 0)
        Repouso();
}

// The editor writes to the database itself, so the quotation is read again afterwards by the same
// id, and also when the answer is no. Clearing and selecting the first store come before that
// reload, so they cannot wipe what it brings.
void TfrmOrcamento::btnEditarClick()
{
    bool achado = false;
    const int id = escolheOrcamento(achado);
    if (!achado)
        return;
    if (Confirma(QStringLiteral("Deseja Alterar ?")))
    {
        TfrmOrcamentoAlt editor(id, this, m_faces);
        ui::execModal(&editor);
        entrada->edt_TotalNota->setText(editor.total());
    }
    Limpa();
    Repouso();
    entrada->cmb_Loja->setCurrentIndex(entrada->cmb_Loja->count() > 0 ? 0 : -1);
    if (!entrada->carregaOrcamento(id))
        Mensagem(NaoEncontrado);
}

// A missing customer or id, no connection or a failed delete returns before the window is emptied.
// A finished delete and a "no" both go on to empty it and let it rest.
void TfrmOrcamento::btnDeletarClick()
{
    TCrudPadraoGrid::btnDeletarClick();
    if (Confirma(QStringLiteral("Confirma Exclusão ?")))
    {
        if (entrada->edt_CnpjFab->text().trimmed().size() < 11 || entrada->pId_Orca == 0)
        {
            Mensagem(ConsulteOrcamento);
            return;
        }
        if (!conectaOrcamentos(this))
            return;
        const bool ok = passoBanco(this,
                                   {.local = QStringLiteral("Erro OrcamentoDel DelOrca"),
                                    .texto = QStringLiteral("Erro DelOrca Cheque Internet/Firewall"),
                                    .titulo = {}},
                                   [&] { entrada->sql().exclui(entrada->pId_Orca); });
        if (!ok)
        {
            Mensagem(QStringLiteral("Não Conseguimos Excluir"));
            return;
        }
        Mensagem(QStringLiteral("Orçamento Excluído"));
        // The stored quotation is gone, so its id is dropped before the print button or another
        // delete could use it.
        entrada->pId_Orca = 0;
    }
    Limpa();
    entrada->edt_TotalNota->clear();
    entrada->iniciaGrade();
    entrada->pTotal = Money();
    Repouso();
    entrada->cmb_Loja->setCurrentIndex(entrada->cmb_Loja->count() > 0 ? 0 : -1);
}

void TfrmOrcamento::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
}

// Prints the held quotation with a different template from the one offered right after a save, and
// with `atualiza` true.
void TfrmOrcamento::SpeedButton2Click()
{
    if (entrada->pId_Orca == 0)
    {
        Mensagem(ConsulteOrcamento);
        return;
    }
    if (Confirma(QStringLiteral("Deseja Imprimir ?")))
        imprime(QStringLiteral("Rel_Orcamento-2.fr3"), true);
}

// Works in three stages: the store's names from the central database, the quotation through the
// report module, then template, variables and output. Only the first stage may fail without ending
// the print.
bool TfrmOrcamento::imprime(const QString &modelo, bool atualiza)
{
    // The store number is the first two characters of the shown text: "03" gives 3, and characters
    // that form no number give 0.
    const int loja = entrada->cmb_Loja->currentText().left(2).toInt();
    QString cnpj;
    QString nome = QStringLiteral("Não Encontrado");
    if (conectaOrcamentos(this))
    {
        std::optional<std::pair<QString, QString>> l;
        // a failed read is only logged: the print goes on without the store's names
        if (passoBanco(this, {.local = QStringLiteral("Erro Orcamento Loja_Cnpj"), .desconecta = false, .avisa = false},
                       [&] { l = entrada->sql().loja(loja); }))
        {
            // A read that finds no store gives two empty strings, so the heading is just " - ";
            // without a successful read it is " - Não Encontrado".
            cnpj = l ? l->first : QString();
            nome = l ? l->second : QString();
        }
    }
    if (!conectaRelatorios(this, m_relatorio, QString()))
    {
        janelas::falhou(this, janelas::soRegistro(LocalSemConexaoR), QString());
        return false;
    }
    TDataModule1R *dmr = &m_relatorio;
    // the central connection stays: only the report module's failed
    const Falha falhaR{.local = LocalSemConexaoR, .texto = SemConexaoR, .titulo = {}, .desconecta = false};
    if (!passoBanco(this, falhaR, [&] { abreImpressao(*dmr, entrada->pId_Orca); }))
        return false;
    if (!dmr->CarregaRelatorio(modelo, {}, atualiza, this))
        return false;
    report::Report &rel = dmr->frxReport11;
    const QString empresa = cnpj + QStringLiteral(" - ") + nome;
    // The variables are set after the template is loaded and before prepare() builds the pages, so
    // the pages can show them. `Fornec` and `Loja` carry the same text.
    rel.setVariable(QStringLiteral("Fornec"), empresa);
    rel.setVariable(QStringLiteral("Loja"), empresa);
    rel.setVariable(QStringLiteral("Cliente"), primeiraLoja(sessao().lojasRede));
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("Ver.") + configuracao().versao);
    if (!rel.prepare())
    {
        Mensagem(rel.errorString(), QStringLiteral("Relatório de Orçamento"));
        return false;
    }
    // With a path set, an existing PDF is overwritten and the export's own result is returned.
    if (!saidaPdf.isEmpty())
        return rel.exportTo(report::ExportFormat::Pdf, saidaPdf, report::Overwrite::Always);
    rel.showPreview(this);
    return true;
}
