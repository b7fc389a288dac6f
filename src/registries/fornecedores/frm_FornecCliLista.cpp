/*
 * Fills the grid, copies a record from it into the form, and switches the form between entry and
 * rest. A query gives rows of text whose column order is shared by the grid titles and
 * mostraRegistro, so a change to that order has to be made in both. Loading the grid clears the
 * fields but shows no record; Transfere does that, using the row number kept in Public_Chave. The
 * direct search skips the grid and hands its one row straight to mostraRegistro.
 */
#include "registries/fornecedores/frm_FornecCli.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fornecedores/FornecCliComum.h"
#include "registries/fornecedores/ValesComprador.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fornecedores;
using namespace janelas;

void TfrmFornecCli::inicializaGrid()
{
    StringGrid->setColCount(NumColunas);
    // Row 0 holds the titles, which leaves 30 rows for partners. preencheGrade works within this
    // size and does not enlarge the grid.
    StringGrid->setRowCount(31);
    montaTitulos(StringGrid,
                 {{"Cnpj/Cpf", 110},         {"Inscrição", 80},      {"Razão Social / Nome", 240}, {"Fantasia", 190},
                  {"Contato", 180},          {"Tp.Icm", 50},         {"Email", 200},               {"Endereço", 200},
                  {"Número", 50},            {"Complemento", 120},   {"Bairro", 180},              {"Cidade", 160},
                  {"Estado", 50},            {"C.E.P.", 60},         {"Cód.UF", 50},               {"Cód.Mun", 60},
                  {"Telefones", 180},        {"Observações", 200},   {"Pr1", 30},                  {"Pr2", 30},
                  {"Pr3", 30},               {"Pr4", 30},            {"Pr5", 30},                  {"Crédito Efetivo", 140},
                  {"Débito Efetivo", 140},   {"Crédito Aquisição", 140}, {"Débito Aquisição", 140},
                  {"Código da Despesa", 140}, {"Tp.Id", 40},         {"Dt.Cad", 60},               {"Dt.Alt", 60},
                  {"CRT", 30},               {"DDD", 30},            {"Celuar", 65},               {"Cli/Func", 5},
                  {"Limite", 56},            {"Consumido", 56},      {"Conv1", 40},                {"Conv2", 40},
                  {"Conv3", 40},             {"tipcli", 40}});
}

void TfrmFornecCli::preencheTabelaNoGrid(const QString &sql, const Binds &binds)
{
    preencheGrade([&](FornecCliSql &dados) { return dados.linhas(sql, binds); }, true);
}

// An empty result gives no message here, since this also runs after a save or a deletion, where
// the user did not search for anything.
void TfrmFornecCli::listaUltimos(int quantos)
{
    preencheGrade([quantos](FornecCliSql &dados) { return dados.ultimos(quantos); }, false);
}

// The rows are fetched completely before anything on screen changes, so a failed connection or
// query leaves the grid and the fields as they were. With 20 rows found, grid rows 1 to 20 are
// written and 21 to 30 emptied.
void TfrmFornecCli::preencheGrade(const std::function<QList<QStringList>(FornecCliSql &)> &le, bool avisaVazio)
{
    QList<QStringList> linhas;
    if (!janelas::conecta(this))
        return;
    if (!passoBanco(this, semConexao(QStringLiteral("Busca SQL Next, FornecCli")),
                    [&]
                    {
                        FornecCliSql dados(meios().banco.conexao());
                        linhas = le(dados);
                    }))
        return;
    limpaCampos();
    if (linhas.isEmpty() && avisaVazio)
        Mensagem(QStringLiteral("Não foram encontrados registros para esta pesquisa."), QStringLiteral("Busca Avança"));
    m_preenchendo = true;
    // Rows past the last one are emptied, so a partner just deleted does not linger below the list.
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        StringGrid->setRows(row, row <= linhas.size() ? linhas[row - 1] : QStringList());
    m_preenchendo = false;
}


void TfrmFornecCli::StringGridClick()
{
    // With an operation open, loading another row would overwrite what the user is typing.
    if (pBotao != janelas::Estado::Repouso && pBotao != janelas::Estado::Nenhum)
        return;
    Public_Chave = StringGrid->Row();
    Transfere();
}

void TfrmFornecCli::Transfere()
{
    // Row 0 is the title row, so a position not yet chosen falls back to the first partner. A row
    // with no cells is shown as blank fields.
    const int row = Public_Chave < 1 ? 1 : Public_Chave;
    if (row >= StringGrid->RowCount())
        return;
    mostraRegistro(StringGrid->Rows(row), true);
}

// Column numbers follow the titles set in inicializaGrid, from 0 for the document to 40 for
// tipcli; a column past the end of the list reads as empty. ajustaTipoCliente is true for a grid
// row and false for a record found by the direct search: it also selects the state in cmbUF and
// makes the customer type agree with the kind of document.
void TfrmFornecCli::mostraRegistro(const QStringList &l, bool ajustaTipoCliente)
{
    const auto v = [&l](int c) { return c < l.size() ? l[c] : QString(); };
    const int tipo = qMin(numeroDe(v(28)), 1);
    cmbCnpjCpf->setCurrentIndex(tipo);
    const int icms = numeroDe(v(5));
    // A stored 9 is shown as index 2, as a stored 2 is; a value such as 5 leaves the combo with
    // nothing selected.
    ComboBox1->setCurrentIndex(icms == 9 ? 2 : (icms <= 2 ? icms : -1));
    // The mask goes first, because a mask imposes its own length and shape on the text. The limits
    // are those of the punctuated numbers: 14 characters for a CPF, 18 for a CNPJ.
    edtCnpjCpf->setInputMask(QString());
    setMaxLength(edtCnpjCpf, tipo == 1 ? 14 : 18);
    edtCnpjCpf->setText(v(0));
    edtInscricao->setText(v(1));
    edtRazaoSocial->setText(v(2));
    edtFantasia->setText(v(3));
    edtContato->setText(v(4));
    edtEmail->setText(v(6));
    edtEndereco->setText(v(7));
    edtNumero->setText(v(8));
    edtComplemento->setText(v(9));
    edtBairro->setText(v(10));
    edtCidade->setText(v(11));
    edtEstado->setText(v(12));
    if (ajustaTipoCliente)
        cmbUF->setCurrentIndex(Ufs.indexOf(v(12)));
    edtNomeEstado->setText(nomeDoEstado(v(12)));
    edtCep->setText(v(13));
    edtCodigoUF->setText(v(14));
    edtCodMun->setText(v(15));
    edtTelefones->setText(v(16));
    edtObservacoes->setText(v(17));
    // Walks columns 18 to 26: five payment terms, then four accounts. The order of this list must
    // stay that of the columns.
    int c = 18;
    for (QLineEdit *e : {edtPrazo1, edtPrazo2, edtPrazo3, edtPrazo4, edtPrazo5, edtCredEfet, edtDebEfet, edtCredAqui,
                         edtDebAqui})
        e->setText(v(c++));
    edtDespesa->setText(v(27));
    cmb_Regime->setCurrentIndex(v(31).isEmpty() ? -1 : numeroDe(v(31)));
    edtDDD->setText(v(32));
    edtCelular->setText(v(33));
    Rd_CliFunc->setItemIndex(numeroDe(v(34)));
    const Money limite = dinheiro(v(35));
    const Money consumido = dinheiro(v(36));
    edtLimite->setText(br::formatFloat(FormatoValorFornecCli, limite));
    edtConsumido->setText(br::formatFloat(FormatoValorFornecCli, consumido));
    // The balance is worked out here and not read from the row: a limit of 500.00 with 120.50
    // consumed shows 379.50.
    edtSaldo->setText(br::formatFloat(FormatoValorFornecCli, limite - consumido));
    edtConv1->setText(v(37));
    edtConv2->setText(v(38));
    edtConv3->setText(v(39));
    // The row brings the agreement numbers without their names, so names left from the previous
    // record are removed.
    for (QLineEdit *e : {edtNomeConv1, edtNomeConv2, edtNomeConv3})
        e->clear();
    int n = numeroDe(v(40));
    if (ajustaTipoCliente)
    {
        // The same pairing as in mascaracnpjcpf: a CNPJ stored with type 0 is shown as 1, and a
        // CPF stored with type 1 as 0. Other types stay as stored.
        if (n == 0 && tipo == 0)
            n = 1;
        else if (n == 1 && tipo == 1)
            n = 0;
    }
    cbbTipCli->setCurrentIndex(n < TiposCliente.size() ? n : -1);
    btnVales->setVisible(Rd_CliFunc->ItemIndex() == 1);
}

// The digits on the form are kept first and put back, without punctuation, when the user chooses
// nothing or the chosen number has no record. The mask is taken off because the answer may be a
// CPF or a CNPJ. Public_Chave is left alone, so the grid's position does not follow the record
// found.
void TfrmFornecCli::btnConsultaClick()
{
    const QString lembrado = digitosDe(edtCnpjCpf->text());
    const auto f = consulta::abre<TfrmConsFornec>(this, meios());
    edtCnpjCpf->setInputMask(QString());
    edtCnpjCpf->setText(f ? f->cnpjCpf : QString());
    const QString numero = digitosDe(edtCnpjCpf->text());
    if (numero.toULongLong() == 0)
    {
        edtCnpjCpf->setText(lembrado);
        return;
    }
    QStringList linha;
    if (!janelas::conecta(this) || !passoBanco(this, semConexao(QStringLiteral("Consulta, FornecCli")),
                                               [&] { linha = FornecCliSql(meios().banco.conexao()).registro(numero); }))
        return;
    if (linha.isEmpty())
    {
        edtCnpjCpf->setText(lembrado);
        return;
    }
    mostraRegistro(linha, false);
}

// One list for both Habilita and Desabilita, so a field added here is opened and closed together
// with the rest. Document, registration and state are left out, as those two methods handle them
// separately.
QList<QWidget *> TfrmFornecCli::camposEntrada() const
{
    return {Rd_CliFunc,  edtLimite,   edtDespesa,    edtRazaoSocial, edtFantasia,   edtContato,   edtEmail,
            edtEndereco, edtNumero,   edtComplemento, ComboBox1,     edtBairro,     edtCidade,    edtCep,
            edtTelefones, edtObservacoes, edtPrazo1, edtPrazo2,     edtPrazo3,     edtPrazo4,    edtPrazo5,
            edtCredAqui, edtDebAqui,  edtCredEfet,   edtDebEfet,     btnDespesas,   btnMunicipios, btnBuscCEP,
            cmb_Regime,  edtDDD,      edtCelular,    edtConv1,       edtConv2,      edtConv3,     cbbTipCli};
}

void TfrmFornecCli::Habilita()
{
    for (QWidget *w : camposEntrada())
        w->setEnabled(true);
    StringGrid->setEnabled(false);
    edtInscricao->setEnabled(true);
    cmbUF->setEnabled(true);
    // The document can be typed on a new record only. On an edit it stays locked, because the
    // update finds its row by that number.
    if (pBotao == janelas::Estado::Inclui)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{edtCnpjCpf, cmbCnpjCpf, btnBuscaCNPJ})
            w->setEnabled(true);
        cmbCnpjCpf->setFocus();
    }
    else
    {
        edtCnpjCpf->setEnabled(false);
        cmbCnpjCpf->setEnabled(false);
        edtRazaoSocial->setFocus();
    }
}

void TfrmFornecCli::Desabilita()
{
    for (QWidget *w : camposEntrada())
        w->setEnabled(false);
    // edtEstado and edtCodigoUF are closed here and not reopened by Habilita; they get their
    // values from cmbUF and the lookups.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbCnpjCpf, edtCnpjCpf, edtInscricao, edtEstado, edtCodigoUF, cmbUF})
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

// m_antes is emptied so that the next edit cannot be logged against an earlier record. btnConsulta
// is enabled again because creating and deleting both turn it off.
void TfrmFornecCli::emRepouso()
{
    m_antes = {};
    Repouso();
    btnConsulta->setEnabled(true);
}

// Leaves the ICMS and customer type combos unselected and the state at RJ. edtCodigoUF is emptied
// before cmbUFChange runs, so the code is written afresh. Credit vouchers can be opened only at
// rest, which is why pBotao must already hold the new state when this is called.
void TfrmFornecCli::limpaCampos()
{
    Rd_CliFunc->setItemIndex(0);
    for (QLineEdit *e :
         {edtLimite,   edtCnpjCpf,  edtInscricao, edtRazaoSocial, edtFantasia,  edtContato,   edtEmail,  edtEndereco,
          edtNumero,   edtComplemento, edtBairro, edtCidade,      edtCep,       edtTelefones, edtObservacoes, edtCodMun,
          edtCodigoUF,
          edtPrazo1,   edtPrazo2,   edtPrazo3,    edtPrazo4,      edtPrazo5,    edtCredEfet,  edtDebEfet, edtCredAqui,
          edtDebAqui,  edtDespesa,  edtDDD,       edtCelular,     edtConv1,     edtConv2,     edtConv3,  edtNomeConv1,
          edtNomeConv2, edtNomeConv3})
        e->clear();
    ComboBox1->setCurrentIndex(-1);
    cmbUF->setCurrentIndex(Ufs.indexOf(u"RJ"_qs));
    cmbUFChange(); // the state's name and IBGE code follow, not the ones of the record shown before
    cbbTipCli->setCurrentIndex(-1);
    btnVales->setEnabled(pBotao == janelas::Estado::Repouso || pBotao == janelas::Estado::Nenhum);
}

