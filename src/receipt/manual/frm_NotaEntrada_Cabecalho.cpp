/*
 * Handles the header of the manual entry note: store, supplier, note identity, dates and tax
 * regime, with the checks that gate the rest of the form. The key handlers act on Enter and
 * normalise one field each, while Validacoes goes over the whole header again, because a field can
 * be edited without Enter being pressed. Testa_Cnpj and the store combo leave state, registration
 * and regime in the Public_ members, which costing and saving read later. ColorButton1Click runs
 * the checks and then opens the item fields; the save button repeats the same checks.
 */
#include "receipt/manual/frm_NotaEntrada.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "receipt/VarRecebimento.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/NotaEntradaTextos.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using receipt::manual::NotaEntradaSql;
using receipt::dataDe;
using receipt::digitos;
using receipt::valorDe;
using receipt::manual::TituloLojaNotaEntrada;
using receipt::manual::MsgFinanceiroNotaEntrada;
using receipt::manual::MsgCstIpiNotaEntrada;

namespace
{
const QString TituloData = QStringLiteral("Entrada de Dados");
const QString MsgData = QStringLiteral("Data Inválida");
const QString MsgRecEmi = QStringLiteral("Digite Corretamente Recebimento/Emissão");
const QString MsgModelo = QStringLiteral("Informe Corretamente o Modelo");
const QString MsgChave = QStringLiteral("Chave da NFe Inválida");
const QString TituloParcelas = QStringLiteral("Parcelamento Nota");
} // namespace

// ---- The header: store, supplier, note identity, dates, regime; its checks

void TfrmNotaEntrada::cmb_LojaChange()
{
    const QString entrada = cmb_Loja->currentText();
    // An empty entry keeps the store chosen before, so pLoja and Public_UF_Loja continue to
    // describe the same store.
    if (entrada.isEmpty())
        return;
    // The store code is cut from the front of the combo text, so the entries must begin with two
    // characters of code: "01 ..." gives pLoja "01".
    pLoja = entrada.left(2);
    Public_UF_Loja = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
}

bool TfrmNotaEntrada::Testa_Cnpj(const QString &codigo)
{
    // Both are blanked before the lookup, so a supplier that isn't found doesn't inherit the state
    // and registration of the previous one.
    Public_cUF = QStringLiteral(" ");
    Public_Ie = QStringLiteral(" ");
    const QString cnpj = TFuncGerais::completaZerosEsquerda(So_Numeros(codigo), 14);
    edt_CnpjFab->setText(cnpj);
    std::optional<receipt::manual::Fornecedor> f;
    // The lambda keeps the record in f and reports whether there was one. A read that failed also
    // gives false, so both cases end in this branch.
    if (!leTabela(QStringLiteral("Fornec"), [&] { return (f = sql().fornecedor(cnpj)).has_value(); }))
    {
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
        return false;
    }
    edt_RazaoFab->setText(f->razaoSocial);
    // Keeps the combo index within 0 to 2: a stored 3 or more selects 2, a negative value selects
    // 0. This overwrites what the user had chosen, which is why Validacoes saves and restores the
    // index around the call.
    cmb_Regime->setCurrentIndex(f->crt >= 3 ? 2 : qMax(0, f->crt));
    Public_cUF = f->estado;
    Public_Ie = f->inscricao;
    Public_Desp = f->despesa;
    return true;
}

void TfrmNotaEntrada::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // A failed lookup doesn't end the handler; the number itself is still checked below.
    if (!Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"));
    // The flag starts at "N" and becomes "S" when the user accepts an invalid number. GravaNota
    // then records the entry as type "I" instead of "M".
    Public_Invisivel = QStringLiteral("N");
    const QString codigo = TFuncGerais::completaZerosEsquerda(So_Numeros(edt_CnpjFab->text()), 14);
    // A CPF has 11 digits, so padding to 14 puts three zeros in front. A number starting with
    // "000" is therefore also tried as a CPF on its last 11 digits.
    const bool valido =
        TFuncGerais::isCNPJ(codigo) || (codigo.startsWith(QLatin1String("000")) && TFuncGerais::isCPF(codigo.right(11)));
    if (valido)
        return;
    if (Confirma(QStringLiteral("Cnpj Inválido, Confirma Nota Informal ?")))
        Public_Invisivel = QStringLiteral("S");
    else
        edt_CnpjFab->clear();
}

void TfrmNotaEntrada::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btc_ConsFabClick();
}

void TfrmNotaEntrada::btc_ConsFabClick()
{
    // Closing the search without a choice yields an empty record, which empties both fields.
    const auto f = consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{});
    edt_CnpjFab->setText(f.cnpjCpf);
    edt_RazaoFab->setText(f.razaoSocial);
    // The search fills in just the number and the name. State, registration, expense and regime
    // come from Testa_Cnpj, which runs on Enter here or later in Validacoes.
    edt_CnpjFab->setFocus();
}

// True means "stop": the note is already stored, or the read failed and nothing can be said about
// it. False means the key is free.
bool TfrmNotaEntrada::TestaNota()
{
    std::optional<receipt::manual::NotaGravada> n;
    const QString chave = chaveNota();
    // a read that failed (its message shown) proves no absence: the save stops as for a stored note
    bool falhou = true;
    // The flag is cleared once the query has returned. Found goes on to the message below, absent
    // returns false, and a query that threw leaves the flag true and so returns true.
    if (!leTabela(QStringLiteral("Nota"),
                  [&]
                  {
                      n = sql().nota(chave);
                      falhou = false;
                      return n.has_value();
                  }))
        return falhou;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + br::formatDate(TFuncGerais::Car_Dat(n->dtdg)),
             QStringLiteral("Acesso ao Banco Notas"));
    edt_Serie->clear();
    edt_Serie->setFocus();
    return true;
}

void TfrmNotaEntrada::edt_SerieKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // The field is rewritten before TestaNota, so the lookup works with the normalised series. The
    // result isn't needed here, because TestaNota shows the message and moves the focus itself.
    edt_Serie->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_Serie->text()), 3));
    TestaNota();
}

void TfrmNotaEntrada::edt_ModeloKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_Modelo->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_Modelo->text()), 2));
    const QString nome = AchaTipoNota(edt_Modelo->text());
    // "Err" is the answer for an unknown model; the field then falls back to "01". For a known
    // model the name is shown as confirmation.
    if (nome == u"Err")
    {
        Mensagem(MsgModelo, QStringLiteral("Tipo de Documento Fiscal"));
        edt_Modelo->setText(QStringLiteral("01"));
    }
    else
        Mensagem(nome, QStringLiteral("Modelo Nota Fiscal"));
}

void TfrmNotaEntrada::edt_ChaveNFKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // Just model 55 carries an access key here. For other models the field is emptied, as
    // Validacoes also does.
    if (edt_Modelo->text() != u"55")
    {
        edt_ChaveNF->clear();
        return;
    }
    const QString chave = TFuncGerais::completaZerosEsquerda(edt_ChaveNF->text(), 44);
    edt_ChaveNF->setText(chave);
    // The key has 44 digits: the first 43 produce the check digit, which must equal the last one,
    // at index 43. A wrong key stays in the field to be corrected.
    if (TFuncGerais::Dv_NFe(chave.left(43)) != chave.mid(43, 1))
    {
        Mensagem(MsgChave, QStringLiteral("Validação NF Entrada"));
        edt_ChaveNF->setFocus();
    }
}

void TfrmNotaEntrada::edt_EmissaoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // The handler works on the field that sent the event, and regraData tells issue from receipt
    // by comparing pointers. Another date field connected here would get the receipt rules.
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        regraData(e);
}

void TfrmNotaEntrada::regraData(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
    // One to five characters can't hold a full date. Empty text passes this test but becomes "//"
    // further down and is refused there as invalid.
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    // This local hides the digitos function brought in by the using declaration, so that function
    // can't be called by its short name below.
    QString digitos;
    for (QChar ch : texto)
        if (ch.isDigit())
            digitos += ch;
    setColour(campo, CorNormal());
    // A two-digit year is placed in the 2000s: "050324" becomes "05032024" and then 05/03/2024.
    // Day and month need two digits each: "5/3/2024" also has six digits, becomes 53/20/2024 and
    // is refused.
    if (digitos.size() == 6)
        digitos = digitos.left(4) + QStringLiteral("20") + digitos.mid(4);
    const QString formatada = digitos.mid(0, 2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4, 4);
    const QDate data = QDate::fromString(formatada, QStringLiteral("dd/MM/yyyy"));
    campo->setText(formatada);
    if (!data.isValid())
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    const QDate hoje = relogio::hoje();
    if (campo == edt_Emissao)
    {
        // An old issue date gives a warning and is kept. A future one passes here and is stopped
        // by Validacoes.
        if (data < hoje.addDays(-10))
            Mensagem(QStringLiteral("ATENÇÃO: Emissão Anterior a 10 Dias, CUIDADO"),
                     QStringLiteral("Data de Emissão Anterior a 10 Dias"));
    }
    else
    {
        // For the receipt date the first two cases empty the field as well as warn. With today on
        // the 20th, the 9th is refused and the 10th goes on to the comparison with the issue date.
        bool esvazia = true;
        if (data < hoje.addDays(-10))
            Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a 10 Dias, CUIDADO"),
                     QStringLiteral("Data de Recebimento Anterior a 10 Dias"));
        else if (data > hoje)
            Mensagem(QStringLiteral("ATENÇÃO: Recebimento posterior a Data Atual, CUIDADO"),
                     QStringLiteral("Data de Emissão"));
        else
        {
            const QDate emissao = dataDe(edt_Emissao->text());
            // Without an issue date the receipt can't be compared, so the method leaves the
            // formatted text in place and returns.
            if (!emissao.isValid())
            {
                Mensagem(QStringLiteral("Data de Emissão não informada"), TituloData);
                return;
            }
            esvazia = data < emissao;
            if (esvazia)
                Mensagem(QStringLiteral("ATENÇÃO: Recebimento inferior a Emissão, CUIDADO"),
                         QStringLiteral("Data de Emissão Anterior a 30 Dias"));
        }
        if (esvazia)
        {
            campo->clear();
            return;
        }
    }
    campo->setText(br::formatDate(data));
}

void TfrmNotaEntrada::TrocaRegime()
{
    // Index 2 is the normal regime, whose items take a two-digit CST; the other positions take a
    // three-digit CSOSN in the same edt_Cst field. itensParaGravar uses the same index to choose
    // the column that receives the code.
    if (cmb_Regime->currentIndex() == 2)
    {
        lbl_Cst->setText(QStringLiteral("CST "));
        setMaxLength(edt_Cst, 2);
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO: Simples, informe o CSOSN em vez de CST"), QStringLiteral("Regime Tributário"));
    lbl_Cst->setText(QStringLiteral("CsoSn"));
    setMaxLength(edt_Cst, 3);
}

void TfrmNotaEntrada::cmb_RegimeClick()
{
    TrocaRegime();
}

// Reopens the header, including the store locked by ColorButton1Click. ChecaNota calls it when the
// items don't add up to the header.
void TfrmNotaEntrada::Habilita1()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             edt_Nota, edt_Serie, edt_Modelo, cmb_Pg, cmb_Regime, edt_CnpjFab, edt_ChaveNF, edt_Emissao,
             edt_Recebimento, edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_Frete, edt_Encargos, edt_Seguro,
             edt_Desconto, edt_TotalNota, ColorButton1, edt_IdProd, edt_Ipi})
        w->setEnabled(true);
    ColorButton1->setText(QStringLiteral("Prossegue com Nota de Entrada"));
    cmb_Loja->setEnabled(true);
}

// One list serves both Habilita2 and Desabilita2, so a new item field added here is opened and
// closed together with the others. The include button is left out because its caption changes too.
static QList<QWidget *> camposDoItem(TfrmNotaEntrada &w)
{
    return {w.edt_IdProd,     w.btn_ConsProd,  w.edt_Cfop,     w.edt_Origem,  w.edt_Cst,       w.edt_QtdEmb,
            w.edt_Qtde,       w.edt_TotItem,   w.edt_VlFrete,  w.edt_VlSeguro, w.edt_VlDesconto, w.edt_VlOutros,
            w.edt_Bicms,      w.edt_PerIcms,   w.edt_RedBc,    w.edt_VlIcms,  w.edt_VlDeson,   w.edt_FecpIcms,
            w.edt_ValFecpIcms, w.edt_ModBcSt,  w.edt_VlBcSt,   w.edt_PerSt,   w.edt_RedSt,     w.edt_Mva,
            w.edt_VlSt,       w.edt_PerFecpSt, w.edt_VlFecpSt};
}

void TfrmNotaEntrada::Habilita2()
{
    for (QWidget *w : camposDoItem(*this))
        w->setEnabled(true);
    btc_IncItem->setEnabled(true);
    btc_IncItem->setText(QStringLiteral("Inclui Item na Nota"));
}

void TfrmNotaEntrada::Desabilita2()
{
    for (QWidget *w : camposDoItem(*this))
        w->setEnabled(false);
    btc_IncItem->setText(QString());
    btc_IncItem->setEnabled(false);
}

void TfrmNotaEntrada::ColorButton1Click()
{
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLojaNotaEntrada);
        cmb_Loja->setFocus();
        return;
    }
    if (cmb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha a Loja"), TituloLojaNotaEntrada);
        cmb_Loja->setFocus();
        return;
    }
    const QString entrada = cmb_Loja->currentText();
    Public_UF_Loja = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
    // cmb_LojaChange doesn't set the store's regime, so it has to be read here; the PIS/COFINS
    // rates and the tax calculation depend on it.
    Public_Regime_Loja = receipt::aposMarca(entrada, QStringLiteral("Regime: "));
    if (!Validacoes())
        return;
    TrocaRegime();
    Habilita2();
    ColorButton1->setEnabled(true);
    // The store stays locked while items are typed, so that they and the costing refer to one
    // store.
    cmb_Loja->setEnabled(false);
    edt_IdProd->setFocus();
}

// Stops at the first failure and puts the focus on the field concerned. It is more than a test: it
// reloads the supplier, can zero the IPI fields and can empty the access key. It runs before the
// items are opened and again before saving.
bool TfrmNotaEntrada::Validacoes()
{
    const auto falha = [](QWidget *foco)
    {
        foco->setFocus();
        return false;
    };
    if (valorDe(edt_Nota) <= Money())
    {
        Mensagem(QStringLiteral("Digite o Número da Nota"));
        return falha(edt_Nota);
    }
    if (valorDe(edt_Serie) <= Money())
    {
        Mensagem(QStringLiteral("Digite a Série da Nota"));
        return falha(edt_Serie);
    }
    const Money total = valorDe(edt_TotalNota);
    if (total <= Money())
    {
        Mensagem(QStringLiteral("Digite o Valor Total da Nota"));
        return falha(edt_TotalNota);
    }
    if (edt_Recebimento->text().size() < 8 || edt_Emissao->text().size() < 8)
    {
        Mensagem(MsgRecEmi);
        return falha(edt_Recebimento);
    }
    const QDate emissao = dataDe(edt_Emissao->text());
    const QDate recebimento = dataDe(edt_Recebimento->text());
    const QDate hoje = relogio::hoje();
    // a text of eight characters that is no date fails here too
    if (!emissao.isValid() || !recebimento.isValid() || recebimento < emissao || emissao > hoje || recebimento > hoje)
    {
        Mensagem(MsgRecEmi);
        return falha(edt_Recebimento);
    }
    // Testa_Cnpj sets the combo from the supplier's record, so the user's choice is put back
    // afterwards. Otherwise each check would undo a regime changed by hand.
    const int regime = cmb_Regime->currentIndex();
    const bool fornecedor = Testa_Cnpj(edt_CnpjFab->text());
    cmb_Regime->setCurrentIndex(regime);
    if (!fornecedor)
        return falha(edt_CnpjFab);
    if (TestaNota())
        return false;

    // Refuses a tax above its base, and a pair where just one side is zero. Base 100 with value 0
    // gives the second message, base 0 with value 18 gives both, and 0 with 0 passes.
    const auto coerentes = [this](QLineEdit *base, QLineEdit *valor, const QString &maior, const QString &incoerentes,
                                  const QString &titulo)
    {
        const Money b = valorDe(base), v = valorDe(valor);
        bool ok = true;
        if (v > b)
        {
            Mensagem(maior, titulo);
            ok = false;
        }
        if (b.isZero() != v.isZero())
        {
            Mensagem(incoerentes, titulo);
            ok = false;
        }
        return ok;
    };
    if (!coerentes(edt_BaseIcms, edt_ValIcms, QStringLiteral("Valor ICMS não pode Ser Maior que Base ICMS"),
                   QStringLiteral("Valores Incoerentes ICMS"), QStringLiteral("ICMS")))
        return falha(edt_BaseIcms);
    if (!coerentes(edt_BaseSt, edt_ValorSt, QStringLiteral("Valor ICMS ST não pode Ser Maior que Base ICMS ST"),
                   QStringLiteral("Valores Incoerentes ICMS ST"), QStringLiteral("ICMS ST")))
        return falha(edt_BaseSt);

    const QString cstIpi = edt_CstIPI->text();
    if (CstIpi(cstIpi) == u"Err")
    {
        Mensagem(MsgCstIpiNotaEntrada, QStringLiteral("IPI"));
        return falha(edt_CstIPI);
    }
    // Amounts of IPI are kept for codes 50 and 99; for other codes base, rate and value are set to
    // zero.
    if (cstIpi != u"50" && cstIpi != u"99")
    {
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
        if (btc_IncItem->isEnabled() && btc_IncItem->isVisible())
            btc_IncItem->setFocus();
    }

    // The lookup pads the last two digits, so "1" is tested as "01" without changing the field.
    if (AchaTipoNota(So_Numeros(edt_Modelo->text()).right(2).rightJustified(2, u'0')) == u"Err")
    {
        Mensagem(MsgModelo);
        edt_Modelo->setText(QStringLiteral("01"));
        return falha(edt_Modelo);
    }
    if (edt_Modelo->text() == u"55")
    {
        const QString chave = edt_ChaveNF->text();
        if (chave.size() < 44)
            return falha(edt_ChaveNF);
        if (TFuncGerais::Dv_NFe(chave.left(43)) != chave.mid(43, 1))
        {
            Mensagem(MsgChave);
            return falha(edt_ChaveNF);
        }
    }
    else
        edt_ChaveNF->clear();

    // Payment index 2 is the one that needs no installments. For the others the list filled by
    // Parcelamento must add up to more than zero.
    if (cmb_Pg->currentIndex() != 2)
    {
        Money soma;
        for (const Parcela &p : pMatriz_Parc)
            soma += valorDe(p.valor);
        if (pMatriz_Parc.isEmpty() || soma <= Money())
        {
            Mensagem(MsgFinanceiroNotaEntrada, TituloParcelas);
            return falha(cmb_Pg);
        }
        // A shortfall warns but doesn't block: total 1000 with installments of 950 passes, and the
        // 50 is announced as a discount.
        if (total > soma)
        {
            Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"), TituloParcelas);
            Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"), TituloParcelas);
        }
    }
    return true;
}
