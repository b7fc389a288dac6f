/*
 * Field helpers and lookups of the supplier/customer form: they react to a key or a button, check
 * or fetch something, and write the answer into the form's edits without saving it. A handler that
 * opens a lookup window copies the chosen row into the edits when one comes back. pBotao decides
 * how much may be written: with the form at rest, the municipality and CNPJ lookups do not fill in
 * the record. nConvenio carries the agreement slot from the edit handlers to the shared lookup,
 * and edtEstado must be set before the IBGE state code is derived from it.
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

// Index 1 of cmbCnpjCpf is a CPF; any other index takes the CNPJ mask. The CNPJ mask uses N, which
// takes letters as well as digits, and ">" turns them to upper case. The ICMS and customer type
// combos are reset to the pair that goes with each kind, so a caller that wants other values must
// set them afterwards.
void TfrmFornecCli::mascaracnpjcpf()
{
    // Read before the mask changes, because setInputMask reshapes whatever text the edit holds.
    const QString atual = edtCnpjCpf->text();
    if (cmbCnpjCpf->currentIndex() == 1)
    {
        edtCnpjCpf->setInputMask(QStringLiteral("000.000.000-00;_"));
        ComboBox1->setCurrentIndex(2);
        cbbTipCli->setCurrentIndex(0);
    }
    else
    {
        edtCnpjCpf->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-00;_"));
        ComboBox1->setCurrentIndex(0);
        cbbTipCli->setCurrentIndex(1);
    }
    edtCnpjCpf->setText(TFuncGerais::LimpaCnpjCpf(atual));
}

void TfrmFornecCli::edtCnpjCpfKeyPress()
{
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    // A CPF is padded to 14 places before it is checked and looked up: 11 digits get three zeros
    // in front.
    const QString valor =
        cpf ? TFuncGerais::completaZerosEsquerda(digitosDe(edtCnpjCpf->text()), 14) : digitos();
    if (valor.isEmpty())
        return;
    const auto invalido = [this](const QString &texto, const QString &titulo)
    {
        Mensagem(texto, titulo);
        edtCnpjCpf->clear();
        edtCnpjCpf->setFocus();
    };
    if (cpf && !TFuncGerais::isCPF(valor))
        invalido(QStringLiteral("CPF Inválido"), QStringLiteral("Validação CPF"));
    if (!cpf)
    {
        if (!TFuncGerais::CnpjNovoRegex(valor))
            invalido(QStringLiteral("CNPJ Inválido"), QStringLiteral("Validação CNPJ"));
        // A CNPJ that fails this check can still be kept, if the user confirms it.
        if (!TFuncGerais::ValidarCnpjNovo(valor) &&
            !ui::askYesNo(QStringLiteral("Confirma ainda assim ?"), QStringLiteral("CNPJ Inválido"), this))
        {
            edtCnpjCpf->clear();
            edtCnpjCpf->setFocus();
        }
    }
    // An empty answer means the lookup could not run; it is treated like a number already
    // registered, and the field is cleared.
    if (const std::optional<bool> cadastrado = numeroJaCadastrado(valor.trimmed()); !cadastrado || *cadastrado)
    {
        ui::showMessage(JaCadastrado);
        edtCnpjCpf->clear();
    }
}

void TfrmFornecCli::edtInscricaoKeyPress()
{
    const QString ie = digitosDe(edtInscricao->text());
    if (cmbUF->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Validação Inscrição Estadual"));
        cmbUF->setFocus();
        return;
    }
    // The check depends on the state, hence the test on cmbUF above. When it gives a result, that
    // text replaces what was typed; when it gives none, a number worth zero (an empty field too)
    // becomes "ERR" without a question, and any other lets the user go back and retype it.
    const auto r = TFuncGerais::calculaDvInscricao(ie, cmbUF->currentText(), false);
    if (r)
        edtInscricao->setText(*r);
    else if (ie.toULongLong() == 0)
        edtInscricao->setText(QStringLiteral("ERR"));
    else if (Confirma(QStringLiteral("Não Validamos a Inscrição, Deseja Informar IE novamente ?")))
        edtInscricao->setFocus();
    else
        edtInscricao->setText(QStringLiteral("ERR"));
}

void TfrmFornecCli::cmbUFChange()
{
    edtEstado->setText(cmbUF->currentText());
    edtNomeEstado->setText(nomeDoEstado(cmbUF->currentText()));
    ajustaCodigoUF();
}

// Works from edtEstado, not from the combo, so callers fill that edit first. An unchanged code
// returns early and keeps the municipality: going from RJ (33) to SP (35) clears edtCodMun, while
// choosing RJ again leaves it alone.
void TfrmFornecCli::ajustaCodigoUF()
{
    const QString codigo = codigoIbgeDoEstado(edtEstado->text());
    if (codigo == edtCodigoUF->text())
        return;
    edtCodigoUF->setText(codigo);
    // a municipality code of another state means nothing in this one
    edtCodMun->clear();
}

void TfrmFornecCli::btnMunicipiosClick()
{
    if (edtEstado->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        return;
    }
    edtEstado->setText(edtEstado->text().toUpper());
    const auto mun = consulta::mostra(new TfrmConsMun(edtEstado->text(), this, meios()));
    if (!mun)
        return;
    // At rest or during a deletion the choice is not copied. The seven-digit IBGE code is split:
    // 3304557 gives 33 for the state and 04557 for the municipality. edtEstado keeps its own
    // value, and faltaParaNFe later refuses a state code that disagrees with it.
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
    {
        edtCodMun->setText(mun->codigo.mid(2, 5));
        edtCidade->setText(mun->descricao);
        edtCodigoUF->setText(mun->codigo.left(2));
    }
    edtTelefones->setFocus();
}

QLineEdit *TfrmFornecCli::campoConvenio(int convenio) const
{
    return convenio == 1 ? edtConv1 : convenio == 2 ? edtConv2 : edtConv3;
}

QLineEdit *TfrmFornecCli::nomeConvenio(int convenio) const
{
    return convenio == 1 ? edtNomeConv1 : convenio == 2 ? edtNomeConv2 : edtNomeConv3;
}

bool TfrmFornecCli::emRepousoAgora() const
{
    return pBotao == janelas::Estado::Repouso || pBotao == janelas::Estado::Nenhum;
}

// The created widget is kept only if it is a QDialog. Anything else is deleted here, and the user
// gets the same message as for a class that is not registered.
QDialog *TfrmFornecCli::janelaPorNome(const QString &classe)
{
    const auto registrada = forms::findClass(classe);
    QWidget *janela = registrada ? registrada->create(this, m_faces) : nullptr;
    if (auto *dialogo = qobject_cast<QDialog *>(janela))
        return dialogo;
    delete janela;
    ui::showMessage(QStringLiteral("Classe / Form não Registrado !"));
    return nullptr;
}

void TfrmFornecCli::btnBuscaAvancadaClick()
{
    // owned by this window, so it goes with it and a later opening never finds a freed one
    if (!m_buscaAvancada)
        m_buscaAvancada = janelaPorNome(QStringLiteral("TfrmBuscaAvancada"));
    if (m_buscaAvancada)
    {
        // The table is given again at each opening, since the window is kept between them.
        janelas::comTabela(QStringLiteral("FornecClientes"))(m_buscaAvancada);
        m_buscaAvancada->show();
    }
}

void TfrmFornecCli::edtConvKeyPress(int convenio)
{
    // Set before the search, because buscaConvenio writes or clears the name of the slot in
    // nConvenio, not of one passed to it.
    nConvenio = convenio;
    if (!campoConvenio(convenio)->text().isEmpty())
        buscaConvenio(campoConvenio(convenio)->text());
}

void TfrmFornecCli::edtConvKeyUp(int convenio)
{
    nConvenio = convenio;
    btnConvenioClick();
}

void TfrmFornecCli::btnConvenioClick()
{
    const auto convenio = consulta::abrePorNome<consulta::Codigo>(QStringLiteral("TfrmConveniosCons"), this, m_faces);
    if (!convenio.linha)
        return;
    QLineEdit *campoFornecCli = campoConvenio(nConvenio);
    campoFornecCli->setText(convenio.linha->codigo);
    nomeConvenio(nConvenio)->setText(convenio.linha->descricao);
    if (campoFornecCli->isEnabled())
        campoFornecCli->setFocus();
}

void TfrmFornecCli::btnDespesasClick()
{
    const auto desp = consulta::abre<TfrmConsDesp>(this, meios());
    if (!desp)
        return;
    // The expense brings its four accounting accounts with it; valores sends them to the cc_
    // columns next to cd_despesa.
    edtDespesa->setText(desp->categoria);
    edtNomeDespesa->setText(desp->descricao);
    edtCredEfet->setText(desp->efetCredito);
    edtDebEfet->setText(desp->efetDebito);
    edtCredAqui->setText(desp->provCredito);
    edtDebAqui->setText(desp->provDebito);
    edtDespesa->setFocus();
}

void TfrmFornecCli::btnValesClick()
{
    const fornecedores::CompradorVales comprador{edtRazaoSocial->text(),
                                                 digitosDe(edtCnpjCpf->text()),
                                                 dinheiro(edtLimite->text()),
                                                 dinheiro(edtSaldo->text()),
                                                 dinheiro(edtConsumido->text()),
                                                 edtLimite->text(),
                                                 edtSaldo->text()};
    // The lambda holds comprador by reference, so that local has to live until the lookup returns.
    // The window receives the limit and balance as typed on the form, which may differ from what
    // is saved.
    const auto divida = consulta::abrePorNome<fornecedores::DividaComprador>(
        QStringLiteral("TfrmConsVale"), this, m_faces,
        [&comprador](QWidget *w)
        {
            if (auto *vales = janelas::como<fornecedores::IValesComprador>(w))
                vales->defineComprador(comprador);
        });
    if (!divida.linha)
        return;
    edtSaldo->setText(br::formatFloat(FormatoValorFornecCli, divida.linha->saldo));
    edtConsumido->setText(br::formatFloat(FormatoValorFornecCli, divida.linha->consumo));
}

void TfrmFornecCli::btnBuscaCNPJClick()
{
    // mostraRegistro takes the mask off to show a record, so at rest it is put back before the
    // number is handed to the lookup.
    if (emRepousoAgora())
        mascaracnpjcpf();
    const auto e = consulta::abre<TfrmBuscaCNPJ>(
        this, m_faces, [this](TfrmBuscaCNPJ &busca) { busca.EditCNPJ->setText(edtCnpjCpf->text()); });
    if (e && !emRepousoAgora())
    {
        edtCnpjCpf->setText(e->cnpj);
        edtRazaoSocial->setText(e->razaoSocial);
        edtFantasia->setText(e->fantasia);
        edtEmail->setText(e->email);
        edtEndereco->setText(e->endereco);
        edtNumero->setText(e->numero);
        edtComplemento->setText(e->complemento);
        edtBairro->setText(e->bairro);
        edtCidade->setText(e->cidade);
        edtEstado->setText(e->uf.toUpper());
        // A state that is not in Ufs gives -1, which leaves the combo with nothing selected.
        cmbUF->setCurrentIndex(Ufs.indexOf(edtEstado->text()));
        ajustaCodigoUF();
        // The CEP goes in without its hyphen: 12345-678 becomes 12345678.
        edtCep->setText(QString(e->cep).remove(u'-'));
        edtTelefones->setText(e->telefone);
    }
    if (edtInscricao->isEnabled())
        edtInscricao->setFocus();
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
}

void TfrmFornecCli::btnBuscCEPClick()
{
    const auto e = consulta::abre<TfrmBuscaCEP>(this, m_faces,
                                                [this](TfrmBuscaCEP &busca) { busca.pedeDoCadastro(edtCep->text()); });
    if (!e)
        return;
    // The CEP is taken as soon as one is chosen; the address needs a city in the answer and the
    // user's consent, so that typed data is not overwritten unasked.
    edtCep->setText(e->cep);
    if (!e->cidade.trimmed().isEmpty() && Confirma(QStringLiteral("Importa Dados CEP ?")))
    {
        e->preenche(edtEndereco, edtBairro, edtCidade, edtEstado, edtCodMun, edtCodigoUF);
        edtNumero->setFocus();
    }
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
}

