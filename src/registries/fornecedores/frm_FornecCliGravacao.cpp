/*
 * Create, edit, save, delete and undo for the supplier/customer form. pBotao says which operation
 * is open, and btnSalvarClick reads it to choose between insert and update. Editing first reads
 * the stored row into m_antes, which the update later receives together with the log service, so
 * the edit step has to come before the save. Validation runs before each write and may itself
 * correct fields. A successful save reloads the list, returns the form to rest and shows the
 * current grid row again; a failed write leaves the operation open with the typed data in place.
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
#include "platform/sys/TextoSaida.h"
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

namespace
{
const QString TituloValidacaoFornecCli = QStringLiteral("Validações Usuário");
const QString TituloExclusaoFornecCli = QStringLiteral("Exclusão Fornec/Clientes");
const QString SemConexaoDuplicidade = janelas::SemConexaoBanco;
const QString SelecioneRegistro = QStringLiteral("Selecione um Registro Válido");
const QString NaoEncontrei = QStringLiteral("Não Encontrei o Registro no Banco");
// Where the user finds what a save needs and this window cannot make.
const QString OndeDespesas = QStringLiteral(
    "Escolha-o em \"Consulta Despesas\" (F2 no Código da Despesa); as despesas são cadastradas em "
    "\"Rotinas Financeiras\" > \"Contas a Pagar\" > \"Cadastro de Despesas\".");
const QString OndeMunicipio = QStringLiteral("Escolha o município em \"Consulta Código Municípios\".");
// A failed write logs the operation and the key, not the database's text.
QString registroFalhaFornecCli(const char *operacao, const QString &chave)
{
    // "UpDate" with key 12345678000195 gives "UpDate Registro Cnpj 12345678000195".
    return QString::fromLatin1(operacao) + QStringLiteral(" Registro Cnpj ") + chave;
}
} // namespace

// The base class's step goes first because limpaCampos and Habilita both read pBotao. The kind of
// document is set after limpaCampos, which leaves the ICMS and customer type combos unselected;
// mascaracnpjcpf then gives them their CNPJ values.
void TfrmFornecCli::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    limpaCampos();
    btnConsulta->setEnabled(false);
    cmbCnpjCpf->setCurrentIndex(0);
    mascaracnpjcpf();
    ComboBox1->setCurrentIndex(0);
    Habilita();
}

void TfrmFornecCli::btnEditarClick()
{
    // The length is that of the text as shown, punctuation included. An empty grid row gives 0 and
    // is refused; the shortest full number, a CPF of 11 digits, gets through.
    if (edtCnpjCpf->text().trimmed().size() <= 10)
    {
        ui::showMessage(SelecioneRegistro);
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    ResultadoLog lido;
    // Keeps the row as it stands in the database before the user types, for alteraComLog to
    // receive at save time. If the read fails, the depois callback puts the form back at rest; if
    // it runs but finds no row, the block below does so after telling the user.
    if (!janelas::conecta(this) ||
        !passoBanco(this, {.local = QStringLiteral("Atualizar, FornecCli"), .depois = [this] { emRepouso(); }},
                    [&] { lido = fornecedores::antes(m_faces.alteracoes, digitos(), m_antes); }))
        return;
    if (!lido)
    {
        Mensagem(RegistroNaoEncontrado, TituloFornecCli);
        emRepouso();
        return;
    }
    // Fields open only once m_antes has been read, so no edit can start without its earlier state.
    Habilita();
}

// The key of the record: editing, saving and deleting find the row by it, and valores stores it in
// id_cnpj.
QString TfrmFornecCli::digitos() const
{
    return TFuncGerais::LimpaCnpjCpf(edtCnpjCpf->text()).trimmed();
}

// The answer has three values: true, false, and empty when the connection or the query failed. The
// user has already been told about the failure by then, so callers should test for the empty
// answer first and not read it as "free to use".
std::optional<bool> TfrmFornecCli::numeroJaCadastrado(const QString &chave)
{
    bool cadastrado = false;
    if (!janelas::conecta(this) || !FornecCliSql(meios().banco.conexao()).leNumeroCadastrado(chave, cadastrado))
    {
        ui::showMessage(SemConexaoDuplicidade);
        return std::nullopt;
    }
    return cadastrado;
}

void TfrmFornecCli::buscaConvenio(const QString &chave)
{
    // The id is bound as a number; anything else is no agreement.
    bool numero = false;
    // "12" is looked up as 12. "12A" fails the conversion, the query is skipped, nome stays empty,
    // and the entry ends as an agreement that is not registered. A failed connection or query is
    // different: it returns above without touching the fields.
    const int id = chave.trimmed().toInt(&numero);
    std::optional<QString> nome;
    if (!janelas::conecta(this) || (numero && !FornecCliSql(meios().banco.conexao()).leConvenio(id, nome)))
    {
        ui::showMessage(SemConexaoDuplicidade);
        return;
    }
    if (!nome)
    {
        ui::showMessage(QStringLiteral("Convênio Não Cadastrado"));
        campoConvenio(nConvenio)->clear();
        nomeConvenio(nConvenio)->clear();
        return;
    }
    nomeConvenio(nConvenio)->setText(*nome);
}

// Checks in two styles. A character that cannot be exported stops at once, with the focus on its
// field. The later rules write to pendente and go on, each overwriting the one before, so the user
// sees one message, that of the last rule broken: on an edit with both the name and the state
// blank, it asks for the state. A new rule's place in the sequence therefore sets its priority.
// Some steps also rewrite fields, so the form can change even when the answer is false.
bool TfrmFornecCli::validacoes()
{
    const bool inclusao = pBotao == janelas::Estado::Inclui;
    // What the NF-e (in ASCII when "Retirar Acentos" is on), the SPED and the terminals' customer file cannot
    // carry, not even folded, is refused where it was typed; so is what folds into a delimiter ("｜" into "|").
    const std::pair<const char *, QLineEdit *> saem[] = {
        {"Razão Social", edtRazaoSocial}, {"Nome Fantasia", edtFantasia}, {"Email", edtEmail},
        {"Endereço", edtEndereco},        {"Número", edtNumero},          {"Complemento", edtComplemento},
        {"Bairro", edtBairro},            {"Cidade", edtCidade},          {"Telefones", edtTelefones},
        {"Observações", edtObservacoes}};
    for (const auto &[rotulo, campo] : saem)
        if (const QString r = saida::recusa(campo->text(), saida::Repertorio::Ascii,
                                            QStringLiteral("O campo %1").arg(QString::fromUtf8(rotulo)),
                                            QStringLiteral("que a NF-e, o SPED e o arquivo de clientes dos PDVs "
                                                           "não levam"),
                                            u"|;");
            !r.isEmpty())
        {
            Mensagem(r, TituloValidacaoFornecCli);
            campo->setFocus();
            return false;
        }
    QString pendente;
    if (inclusao)
    {
        // Asks with the number padded to 14 places; the second check further down asks with the
        // number exactly as the insert will store it.
        const std::optional<bool> cadastrado = numeroJaCadastrado(TFuncGerais::completaZerosEsquerda(digitos(), 14));
        // A duplicate check that could not run saves nothing.
        if (!cadastrado)
            return false;
        if (*cadastrado)
        {
            pendente = JaCadastrado;
            ui::showMessage(JaCadastrado);
            edtCnpjCpf->clear();
        }
    }
    if (edtRazaoSocial->text().trimmed().isEmpty())
        pendente = QStringLiteral("Razão Social / Nome do Usuário");
    if (digitosDe(edtCnpjCpf->text()).size() < 11)
        pendente = QStringLiteral("CNPJ / CPF Deve Ser Informado");
    // The cut is made in the edits themselves, so the user sees what will be saved: "12345-6"
    // becomes "12345". valores does not shorten the number on its own.
    edtNumero->setText(edtNumero->text().left(5));
    edtTelefones->setText(edtTelefones->text().left(25));
    // Index 0 is the ICMS taxpayer, the one case in which a state registration is required. It
    // needs at least 7 digits and must pass the calculation for the state in edtEstado, which is
    // put in upper case first.
    if (ComboBox1->currentIndex() == 0)
    {
        const QString ie = digitosDe(edtInscricao->text());
        if (ie.size() < 7)
            pendente = QStringLiteral("Para Contribuintes de ICMS Inscrição é necessária");
        edtEstado->setText(edtEstado->text().toUpper());
        if (edtEstado->text().isEmpty())
            pendente = QStringLiteral("Informe a Sigla do Estado");
        else
        {
            const auto r = TFuncGerais::calculaDvInscricao(ie, edtEstado->text(), false);
            if (!r)
                pendente = QStringLiteral("Inscrição Estadual Inválida");
            else
                edtInscricao->setText(*r);
        }
    }
    // Placed after the registration rules, so a problem with the address takes over their message.
    if (const QString falta = faltaParaNFe(); !falta.isEmpty())
        pendente = falta;
    if (digitosDe(edtDespesa->text()).size() < 6)
        pendente = QStringLiteral("Informe o Centro de Custo") + u'\n' + OndeDespesas;
    if (digitosDe(edtCodMun->text()).size() < 5)
        pendente = QStringLiteral("Informe o Código do Município") + u'\n' + OndeMunicipio;
    if (edtEstado->text().trimmed().isEmpty())
        pendente = QStringLiteral("Informe o Estado");
    if (inclusao)
    {
        const bool cpf = cmbCnpjCpf->currentIndex() == 1;
        if (cpf ? !TFuncGerais::isCPF(digitosDe(edtCnpjCpf->text())) : !TFuncGerais::isCNPJ(digitos()))
            pendente = cpf ? QStringLiteral("CPF Inválido") : QStringLiteral("CNPJ Inválido");
        // Asked when no other rule is broken, which spares a query whose answer would not change
        // the refusal.
        if (pendente.isEmpty())
        {
            bool existe = false;
            // Nothing is saved when the check could not run.
            if (!passoBanco(this, janelas::semLeitura(),
                            [&] { existe = FornecCliSql(meios().banco.conexao()).numeroCadastrado(digitos()); }))
                return false;
            if (existe)
                pendente = QStringLiteral("Cnpj / Cpj já Cadastrado");
        }
    }
    if (!pendente.isEmpty())
    {
        Mensagem(pendente, TituloValidacaoFornecCli);
        return false;
    }
    return true;
}

// Returns an empty text when nothing is lacking. The state code is compared first and for
// everyone: RJ with 35 is refused at once, because RJ is 33. An empty code passes that comparison
// and is caught by the size test at the end, which employees do not reach. Among the remaining
// rules the last one broken gives the message.
QString TfrmFornecCli::faltaParaNFe() const
{
    const QString codigoUF = edtCodigoUF->text().trimmed();
    // the state code always agrees with the state, whoever the partner is
    if (!codigoUF.isEmpty() && codigoUF != codigoIbgeDoEstado(edtEstado->text()))
        return QStringLiteral("O Cód.Estado IBGE não corresponde à UF") + u'\n' + OndeMunicipio;
    // an employee buys on credit and gets no NF-e; every other partner may be an NF-e's recipient
    if (Rd_CliFunc->ItemIndex() == 1)
        return {};
    QString falta;
    if (edtNumero->text().trimmed().isEmpty())
        falta = QStringLiteral("Informe o Número do Endereço");
    if (digitosDe(edtCep->text()).size() != 8)
        falta = QStringLiteral("Informe o CEP");
    if (edtCidade->text().trimmed().isEmpty())
        falta = QStringLiteral("Informe a Cidade");
    if (codigoUF.size() != 2)
        falta = QStringLiteral("Informe o Cód.Estado IBGE") + u'\n' + OndeMunicipio;
    return falta;
}

// Builds the column values for both writes. On an insert, long texts are cut to a fixed size, so a
// name of 50 characters is stored with its first 45; on an update the cut is -1 and the trimmed
// text goes whole. The consumed credit starts at zero on an insert, whatever the form shows, and
// is taken from the form on an update. A combo with nothing selected is stored as 0 for tip_icms
// and tipo_id, but as null for crt.
Binds TfrmFornecCli::valores(bool inclusao) const
{
    const auto texto = [](const QLineEdit *e, int corte = -1)
    { return corte < 0 ? e->text().trimmed() : e->text().trimmed().left(corte); };
    const int corte45 = inclusao ? 45 : -1, corte30 = inclusao ? 30 : -1, corte35 = inclusao ? 35 : -1;
    const auto conv = [](const QLineEdit *e) { return numeroDe(e->text()); };
    // Read once, so that both date columns carry the same day even around midnight.
    const QDate hoje = relogio::hoje();
    return {
        {u"id_cnpj"_qs, digitos()},
        {u"inscricao"_qs, digitosDe(edtInscricao->text())},
        {u"razaosocial"_qs, texto(edtRazaoSocial, corte45)},
        {u"fantasia"_qs, texto(edtFantasia, corte45)},
        {u"contato"_qs, texto(edtContato, corte45)},
        {u"tip_icms"_qs, QString::number(qMax(ComboBox1->currentIndex(), 0))},
        {u"email"_qs, texto(edtEmail)},
        {u"endereco"_qs, texto(edtEndereco, corte45)},
        {u"numero"_qs, edtNumero->text()},
        {u"complemento"_qs, texto(edtComplemento, corte30)},
        {u"bairro"_qs, texto(edtBairro, corte35)},
        {u"cidade"_qs, texto(edtCidade, corte35)},
        {u"estado"_qs, edtEstado->text()},
        {u"cep"_qs, edtCep->text()},
        {u"cod_uf"_qs, edtCodigoUF->text()},
        {u"cod_mun"_qs, edtCodMun->text()},
        {u"fones"_qs, texto(edtTelefones, corte35)},
        {u"observacoes"_qs, texto(edtObservacoes)},
        {u"pr1"_qs, edtPrazo1->text()},
        {u"pr2"_qs, edtPrazo2->text()},
        {u"pr3"_qs, edtPrazo3->text()},
        {u"pr4"_qs, edtPrazo4->text()},
        {u"pr5"_qs, edtPrazo5->text()},
        {u"cc_cr_efe"_qs, texto(edtCredEfet)},
        {u"cc_db_efe"_qs, texto(edtDebEfet)},
        {u"cc_cr_aqui"_qs, texto(edtCredAqui)},
        {u"cc_db_aqui"_qs, texto(edtDebAqui)},
        {u"cd_despesa"_qs, texto(edtDespesa)},
        {u"tipo_id"_qs, QString::number(qMax(cmbCnpjCpf->currentIndex(), 0))},
        {u"data_cad"_qs, hoje},
        {u"data_alt"_qs, hoje},
        {u"crt"_qs, cmb_Regime->currentIndex() < 0 ? QVariant() : QVariant(cmb_Regime->currentIndex())},
        {u"ddd"_qs, edtDDD->text()},
        {u"celular"_qs, edtCelular->text()},
        {u"clifunc"_qs, qMax(Rd_CliFunc->ItemIndex(), 0)},
        {u"limite"_qs, QVariant::fromValue(dinheiro(edtLimite->text()))},
        {u"consumido"_qs, QVariant::fromValue(inclusao ? Money() : dinheiro(edtConsumido->text()))},
        {u"conv1"_qs, conv(edtConv1)},
        {u"conv2"_qs, conv(edtConv2)},
        {u"conv3"_qs, conv(edtConv3)},
        {u"tipcli"_qs, cbbTipCli->currentIndex()},
    };
}

// The name is put in upper case before validation, so the checks see the text that will be stored.
// An insert is a single step. An update first confirms that the row still exists, then writes the
// change and its log together. When a write fails, the method returns without fimGravacao: pBotao,
// the fields and m_antes stay as they are, and the user can try again.
void TfrmFornecCli::btnSalvarClick()
{
    edtRazaoSocial->setText(maiusculasAz(edtRazaoSocial->text()));
    if (!validacoes())
        return;
    if (!janelas::conecta(this))
        return;
    const QString chave = digitos();
    if (pBotao == janelas::Estado::Inclui)
    {
        // the log names the key, not the database's text
        const Falha falha{.local = QStringLiteral("Inseri, FornecCli"),
                          .texto = QStringLiteral("Erro de INSERT na Gravação"),
                          .titulo = TituloFornecCli,
                          .tituloDetalhe = QStringLiteral("Gravação"),
                          .desconecta = false,
                          .textoRegistro = registroFalhaFornecCli("Deletar", chave)};
        if (!passoBanco(this, falha, [&] { FornecCliSql(meios().banco.conexao()).insere(valores(true)); }))
            return;
        Mensagem(QStringLiteral("Registro gravado com sucesso."), TituloFornecCli);
        fimGravacao();
        return;
    }
    if (pBotao != janelas::Estado::Altera)
        return;
    bool existe = false;
    // If this read fails, the callback returns the form to rest and the edit is dropped, unlike a
    // failure of the write itself.
    if (!passoBanco(this, janelas::semLeitura([this] { emRepouso(); }),
                    [&] { existe = FornecCliSql(meios().banco.conexao()).existe(chave); }))
        return;
    // The row has gone since editing began. There is nothing to update, so the list is reloaded as
    // after a save.
    if (!existe)
    {
        Mensagem(NaoEncontrei, TituloFornecCli);
        fimGravacao();
        return;
    }
    const Falha falhaAlteracao{.local = QStringLiteral("Atualizar, FornecCli"),
                               .texto = QStringLiteral("Erro de UPDATE na Gravação"),
                               .titulo = TituloFornecCli,
                               .desconecta = false,
                               .textoRegistro = registroFalhaFornecCli("UpDate", chave)};
    const QString complemento =
        QStringLiteral(" Cnpj/Cpf: ") + edtCnpjCpf->text() + QStringLiteral("  Razão: ") + edtRazaoSocial->text();
    ResultadoLog log;
    const bool alterou = passoBanco(this, falhaAlteracao,
                                    [&] {
                                        log = fornecedores::alteraComLog(meios().banco, m_faces.alteracoes,
                                                                         valores(false), chave, m_antes, complemento);
                                    });
    if (!alterou)
        return;
    // the update was not refused: its log row was, and took the update back with it
    if (!log)
    {
        Mensagem(log.texto + QStringLiteral(". Registro não alterado."), TituloFornecCli);
        return;
    }
    Mensagem(QStringLiteral("Registro Gravado com Sucesso"), TituloFornecCli);
    fimGravacao();
}

// The order matters. listaUltimos clears the fields when it refills the grid, emRepouso then
// empties m_antes and closes the operation, and Transfere comes last to fill the cleared form from
// the current row.
void TfrmFornecCli::fimGravacao()
{
    fechaConsultaCompartilhada(meios().banco);
    listaUltimos(20);
    emRepouso();
    Transfere();
}

void TfrmFornecCli::btnDeletarClick()
{
    if (edtCnpjCpf->text().trimmed().size() <= 10)
    {
        ui::showMessage(SelecioneRegistro);
        return;
    }
    // Leaving the rest state also makes StringGridClick ignore clicks, so the record shown cannot
    // change while the deletion is under way.
    MudaEstado(janelas::Estado::Exclui);
    btnConsulta->setEnabled(false);
    const QString nome = edtRazaoSocial->text().trimmed();
    const QString mostrado = edtCnpjCpf->text();
    if (Confirma(QStringLiteral("Deseja Excluir ") + nome + QStringLiteral(" ?")))
    {
        const QString chave = digitos();
        // a row that cannot be read is not found
        bool existe = false;
        if (janelas::conecta(this))
            FornecCliSql(meios().banco.conexao()).leExiste(chave, existe);
        if (!existe)
            Mensagem(NaoEncontrei, TituloExclusaoFornecCli);
        else
        {
            Falha falhaExclusao = janelas::semLeitura();
            falhaExclusao.local = QStringLiteral("Excluir, FornecCli");
            falhaExclusao.registra = true;
            falhaExclusao.textoRegistro = registroFalhaFornecCli("Deletar", chave);
            db::FunctionAnswer recusa{QStringLiteral("Ok"), true};
            ResultadoLog log;
            const QString descricao = QStringLiteral(" Cnpj/Cpf: ") + mostrado + QStringLiteral("  Razão: ") + nome;
            const bool excluiu = passoBanco(this, falhaExclusao,
                                            [&] {
                                                // Three outcomes are told apart afterwards. A false
                                                // result from passoBanco means the database step
                                                // failed; recusa holds a reason for not deleting
                                                // this partner; log tells whether the log row was
                                                // written. The record counts as deleted, and the
                                                // list is reloaded, when none of them objects.
                                                recusa = fornecedores::excluiComLog(meios().banco, m_faces.alteracoes,
                                                                                    chave, mostrado, descricao, log);
                                            });
            if (!excluiu)
                return;
            if (!recusa)
                Mensagem(recusa.text, TituloExclusaoFornecCli);
            else if (!log)
                Mensagem(log.texto + QStringLiteral(". Registro não excluído."), TituloExclusaoFornecCli);
            else
            {
                listaUltimos(20);
                Mensagem(QStringLiteral("Registro excluído com sucesso"), TituloExclusaoFornecCli);
            }
        }
        fechaConsultaCompartilhada(meios().banco);
    }
    // Reached also when the user declines or the row was not found. Transfere uses the remembered
    // row number, so after a deletion it shows whichever partner now stands in that row.
    emRepouso();
    Transfere();
}

// Undo repaints the form from the grid's current row, without asking the database. A record that
// was opened through btnConsultaClick is therefore replaced by the grid's row.
void TfrmFornecCli::btnDesfazClick()
{
    emRepouso();
    Transfere();
}

