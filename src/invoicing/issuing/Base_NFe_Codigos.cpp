// The tax-code checks on Enter in the item edits: CFOP, CST or CSOSN, origin, NCM, CEST, ST base mode and IPI CST.
// Nearly every finding is a warning; the item write checks again.

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ContasItem.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "receipt/dados/CamposNota.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace
{
using contas::umDe;
using contas::num;

const QString TituloEmissaoBase_NFe_Codigos = QStringLiteral("Emissão NFe");
const QString TituloCfopLivre = QStringLiteral("CFOP Livre");
const QString TituloCsoSn = QStringLiteral("Relação Cfop / CsoSn");

// The position in the list is the code itself, so the order is fixed. Code 4, the margin, is the
// one passoMargem tests for.
const QStringList ModosBcSt = {QStringLiteral("Preco Tabelado ou maximo Sugerido"),
                               QStringLiteral("Lista Negativa(Valor)"),
                               QStringLiteral("Lista Positiva(Valor)"),
                               QStringLiteral("Lista Neutra(Valor)"),
                               QStringLiteral("Margem Valor Agregado (%)"),
                               QStringLiteral("Pauta(Valor)")};

// Pads on the left but never shortens: "5" to two places is "05", while a text that is already too
// long passes unchanged. An empty text becomes all zeros.
QString zeros(const QString &s, int n)
{
    return s.trimmed().rightJustified(n, u'0');
}

// Three-character texts compared as texts; both ends included.
bool entre(const QString &w, const char *de, const char *ate)
{
    return w >= QLatin1String(de) && w <= QLatin1String(ate);
}

// Looks at the first three digits, so 5101 and 5102 both belong to 510. Only first digits 5, 6 and
// 7 are listed, which leaves entry CFOPs out.
bool grupoVenda(const QString &cfop)
{
    return umDe(cfop.left(3), {"510", "525", "540", "610", "625", "640", "710", "725", "740"});
}

// Takes the CFOP without its first digit, so 5405 and 6405 are treated alike.
bool operacaoSt(const QString &w)
{
    return w == u"405" || w == u"403";
}

// A code of a fixed list: padded, written back, its text beside it.
bool verificaLista(QLineEdit *edit, QLineEdit *descricao, const QString &codigo, const QString &validos)
{
    // The padded code stays in the edit even when it is refused, so callers can read the
    // normalized text back.
    edit->setText(codigo);
    descricao->clear();
    // The dash marks the end of a code, so the last entry of a list needs one too. Without the
    // padding a lone "0" would match the tail of "10-".
    if (!validos.contains(codigo + u'-'))
        return false;
    descricao->setText(receipt::descricaoCst(codigo));
    return true;
}

// A one-digit code with a text in the list.
bool verificaDigito(QLineEdit *edit, QLineEdit *descricao, const QString &codigo, const QStringList &textos)
{
    edit->setText(codigo);
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // toInt accepts a sign, so "+3" would pass as 3; the two contains tests keep signed texts out.
    if (!ok || n < 0 || n >= int(textos.size()) || codigo.contains(u'+') || codigo.contains(u'-'))
        return false;
    descricao->setText(textos.at(n));
    return true;
}
} // namespace

// A plain text comparison: a recipient state still empty counts as interstate once the store's
// state is known.
bool TBaseNFe::interestadual() const
{
    return Public_cUF_Dest != Public_UF_Loja;
}

// Only the first digit changes and the text is cut to four: 5102 becomes 6102 for another state,
// and 6102 goes back to 5102 at home. Within the state, a first digit other than 6 is kept.
void TBaseNFe::adaptaEstado()
{
    const QString cfop = edt_Cfop->text().trimmed();
    if (interestadual())
        edt_Cfop->setText(u'6' + cfop.mid(1, 3));
    else if (cfop.startsWith(u'6'))
        edt_Cfop->setText(u'5' + cfop.mid(1, 3));
}

// The checks go from general to particular: CSOSN against ST, entry or exit digit, the rules of
// the note type, then the two CFOP tables. Regime 1 stops before the tables.
void TBaseNFe::edt_CfopKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString cst = edt_Cst->text().trimmed();
    // Read again at each use, because adaptaEstado may have rewritten the edit in between.
    const auto cfop = [this] { return edt_Cfop->text().trimmed(); };
    const bool simples = Public_Regime_Loja == u"1";
    if (simples)
    {
        // CSOSN 500 and the ST endings 403 and 405 must come together. A mismatch ends the
        // handler, so the description and the later checks wait for the next Enter.
        const bool st = operacaoSt(cfop().mid(1, 3));
        if (!st && cst == u"500")
            return Mensagem(QStringLiteral("CUIDADO: Relação Cfop/CsoSn, CFOP não é ST"), TituloCsoSn);
        if (cst != u"500" && st)
            return Mensagem(QStringLiteral("CUIDADO: Relação Cfop / CsoSn, CFOP é ST"), TituloCsoSn);
    }
    edt_DescCfop->clear();
    Verifica_Cfop(cfop());

    const QString primeiro = cfop().left(1);
    // With tpnf 1 the CFOP must start at 5 or above, otherwise below 5. Being a text comparison,
    // an empty CFOP is warned about on an exit note and passes on an entry note.
    if (estado.tpnf == u"1")
    {
        if (primeiro < u"5")
            Mensagem(QStringLiteral("Digite o Cfop de Saída"), TituloEmissaoBase_NFe_Codigos);
    }
    else if (primeiro >= u"5")
        Mensagem(QStringLiteral("Digite o Cfop de Entrada"), TituloEmissaoBase_NFe_Codigos);

    const QString &tipo = estado.tipo_nf;
    // The refused CFOP stays in the edit for correction and the focus returns to it.
    const auto recusa = [this](const QString &msg, const QString &titulo)
    {
        Mensagem(msg, titulo);
        edt_Cfop->setFocus();
    };
    if (tipo == u"V")
    {
        // The state digit is settled before the family test, so an out-of-state sale is judged as
        // 610 and not 510.
        adaptaEstado();
        if (simples)
            return;
        const QString w = cfop().mid(1, 3);
        // This pairing is only a warning and the sale check below still runs, whereas a CFOP
        // outside the sale families is refused.
        if (umDe(cst, {"10", "30", "60", "70", "90"}) && !operacaoSt(w))
            Mensagem(QStringLiteral("ATENÇÃO: CST de Substituição e CFOP incompatível"),
                     QStringLiteral("Cst Incompatível com CFOP"));
        if (umDe(w, {"152", "202", "411", "554", "555", "556", "926"}) || !grupoVenda(cfop()))
            return recusa(QStringLiteral("Esse Tipo de NFe somente Cfop Venda"), QStringLiteral("Somente Cfop de Venda"));
    }
    else if (simples)
        return;
    else if (tipo == u"L")
    {
        // A free note must not do the work of the windows for transfers, returns, reclassification
        // or sales. Each finding names the window to use, and a single refusal follows at the end.
        adaptaEstado();
        const QString w = cfop().mid(1, 3);
        bool avisou = false;
        const auto avisa = [&](const char *msg)
        {
            Mensagem(QString::fromUtf8(msg), TituloCfopLivre);
            avisou = true;
        };
        if (w == u"152")
            avisa("Para Transferências Utilize o Programa com essa Finalidade");
        if (umDe(w, {"202", "411", "556"}))
            avisa("Para Devoluções Utilize o Programa com essa Finalidade");
        if (w == u"926")
            avisa("Para Reclassificação Utilize o Programa com essa Finalidade");
        if (grupoVenda(cfop()))
            avisa("Para VENDAS Utilize o Programa com essa Finalidade");
        if (avisou)
            return recusa(QStringLiteral("Fique Atento ao CFOP Informado"), QStringLiteral("Somente Cfop Diversos"));
    }
    else if (tipo == u"D")
    {
        adaptaEstado();
        // Returns accept only these endings, such as 5202 or 6411.
        if (!umDe(cfop().mid(1, 3), {"202", "411", "556"}))
            return recusa(QStringLiteral("Para Devoluções Utilize o Programa com essa Finalidade"), TituloCfopLivre);
    }

    // Both tables only warn here and neither moves the focus. The second is asked even when the
    // first has complained.
    if (!CfopEspecifico(cfop()))
        Mensagem(QStringLiteral("ATENÇÃO: com a Informação de CFOP"), QStringLiteral("Informação CFOP"));
    if (!ChecaCfopCst(cfop(), edt_Cst->text().trimmed()))
        Mensagem(QStringLiteral("CUIDADO: Relação Cfop / Cst"), QStringLiteral("Relação Cfop / Cst"));
}

// Answers whether the CFOP suits the note type: first the direction given by tpnf, then the last
// three digits. Types are case sensitive, so "d" and "D" follow different lists, and a type with
// no rule gets false.
bool TBaseNFe::CfopEspecifico(const QString &lCfop)
{
    const QString primeiro = lCfop.left(1);
    if ((estado.tpnf == u"1" && primeiro < u"5") || (estado.tpnf == u"0" && primeiro >= u"5"))
        return false;
    const QString w = lCfop.mid(1, 3);
    const QString &tipo = estado.tipo_nf;
    // 1556 needs its own exception because 556 lies in the refused 500 to 599 range. 1102 passes,
    // 1202 does not.
    if (tipo == u"E")
        return lCfop == u"1926" || lCfop == u"1556" || (!entre(w, "200", "299") && !entre(w, "500", "599"));
    if (tipo == u"d")
        return entre(w, "200", "299") || lCfop == u"1554" || lCfop == u"1555" || entre(w, "500", "599") ||
               umDe(lCfop.left(2), {"12", "22", "32", "14", "24"});
    if (tipo == u"D")
        return entre(w, "200", "210") || entre(w, "410", "413") || umDe(w, {"503", "553", "555", "556"}) ||
               entre(w, "660", "662") || umDe(w, {"918", "919", "921"});
    if (tipo == u"L")
    {
        // Works by exclusion: a CFOP is accepted unless it belongs to another window, and msg both
        // names that window and marks the refusal.
        const char *msg = nullptr;
        if (entre(w, "100", "123"))
            msg = "Utilize a NFe de Vendas para esse tipo de operação";
        else if (entre(w, "150", "156"))
            msg = "Utilize a NFe de Transferência para esse tipo de operação";
        else if (umDe(w, {"201", "202", "208", "209", "412", "413"}))
            msg = "Utilize a NFe de Devolução para esse tipo de operação";
        else if (w == u"927")
            msg = "Utilize a NFe de Perdas para esse tipo de operação";
        if (!msg)
            return true;
        Mensagem(QString::fromUtf8(msg), QStringLiteral("Emissão de NFe"));
        return false;
    }
    if (tipo == u"V")
        return entre(w, "100", "123") || entre(w, "250", "258") || entre(w, "401", "415") || entre(w, "551", "657") ||
               umDe(w, {"667", "904", "922", "923"});
    if (tipo == u"T")
        return umDe(w, {"208", "209", "408", "409", "552", "254", "557", "152", "602", "605", "658", "659"});
    // Type "I" accepts whatever passed the direction check; an unknown type is refused.
    return tipo == u"I";
}

// Each CST opens one or more groups of CFOP endings and one hit is enough, so the groups may
// overlap. 5102 with CST 00 passes through 101 to 123; with CST 60 no group holds 102 and the
// answer is false. A CST in no group also gives false.
bool TBaseNFe::ChecaCfopCst(const QString &lCfop, const QString &lCst)
{
    const QString w = lCfop.mid(1, 3);
    // The edit is corrected to 6403 while the check goes on with ending 405; the groups below
    // treat both endings the same.
    if (lCfop == u"6405")
        edt_Cfop->setText(QStringLiteral("6403"));
    const QString &c = lCst;
    bool ok = false;
    // Entry notes of type "E" get these extra endings, except with the four CSTs listed, which
    // must find theirs in their own groups.
    if (estado.tipo_nf == u"E" && !umDe(c, {"10", "30", "60", "70"}))
        ok = ok || umDe(w, {"101", "102"}) || entre(w, "201", "204") || umDe(w, {"208", "209", "210", "553"}) ||
             entre(w, "503", "506") || entre(w, "660", "662") || umDe(w, {"918", "919", "211", "508", "509"}) ||
             umDe(w, {"555", "556"});
    if (c == u"30")
        ok = ok || umDe(w, {"401", "405", "406", "410", "411", "360"}) || entre(w, "351", "356") ||
             entre(w, "401", "413");
    if (umDe(c, {"00", "20", "40", "41", "50", "51"}))
        ok = ok || w == u"201" || entre(w, "101", "123") || w == u"551";
    if (umDe(c, {"00", "40", "41"}))
        ok = ok || entre(w, "150", "555") || entre(w, "201", "255") || entre(w, "158", "357");
    if (c == u"60")
        ok = ok || umDe(w, {"201", "603"}) || entre(w, "651", "667") || entre(w, "401", "419") ||
             umDe(w, {"359", "360"});
    if (c == u"70")
        ok = ok || entre(w, "401", "413") || entre(w, "651", "687");
    if (c == u"10")
        ok = ok || umDe(w, {"359", "360"}) || entre(w, "401", "413");
    if (c == u"90")
        ok = ok || umDe(w, {"124", "125"}) || entre(w, "414", "505") || entre(w, "558", "602") ||
             entre(w, "605", "608") || entre(w, "901", "949");
    return ok;
}

// The same direction rule as in edt_CfopKeyPress, but with an answer, so a caller can stop on it.
// The trimmed CFOP is written back first.
bool TBaseNFe::ChecaES()
{
    const QString cfop = edt_Cfop->text().trimmed();
    edt_Cfop->setText(cfop);
    const QString primeiro = cfop.left(1);
    if (estado.tpnf == u"1")
    {
        if (primeiro < u"5")
        {
            Mensagem(QStringLiteral("Digite o Cfop de Saída"), TituloEmissaoBase_NFe_Codigos);
            return false;
        }
    }
    else if (primeiro >= u"5")
    {
        Mensagem(QStringLiteral("Digite o Cfop de Entrada"), TituloEmissaoBase_NFe_Codigos);
        return false;
    }
    return true;
}

// The store's regime decides the code: regime 1 uses the three-digit CSOSN, the others the
// two-digit CST. Each branch then prepares the tax edits that the calculation steps read.
void TBaseNFe::edt_CstKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Public_Regime_Loja != u"1")
    {
        // Checked before the padding, which does not shorten a long code. The return also leaves
        // the deferral fields as they were.
        if (edt_Cst->text().trimmed().size() > 2)
        {
            Mensagem(QStringLiteral("Informe Corretamente o CST"), QString());
            edt_Cst->clear();
            return;
        }
        Verifica_Cst(edt_Cst->text());
        // Read again after the check, which has written the padded code: a typed "0" is "00" by
        // now.
        const QString cst = edt_Cst->text();
        if (cst == u"00")
        {
            // Full taxation starts from the whole item total; charges come in later through
            // passoEncargos.
            edt_Bicms->setText(edt_TotItem->text());
            ZeraSt();
        }
        else if (cst == u"20")
            ZeraSt();
        else if (umDe(cst, {"40", "41", "51", "60"}))
        {
            ZeraSt();
            ZeraIcms();
        }
    }
    else
    {
        lbl37->setText(QStringLiteral("% ICMS"));
        Verifica_CsoSn(edt_Cst->text());
        // Mode 4 is the one in which passoMargem applies the margin, so regime 1 items start with
        // it.
        edt_ModBcSt->setText(QStringLiteral("4"));
        cb_CstPisCof->setCurrentIndex(8);
        const QString csosn = edt_Cst->text();
        // Keeps the pair that edt_CfopKeyPress demands, since CSOSN 500 needs an ST CFOP.
        if (csosn == u"500")
            edt_Cfop->setText(QStringLiteral("5405"));
        if (csosn == u"101")
        {
            // CSOSN 101 turns the rate edit into the credit percentage. The label is reset at the
            // top of this branch and Habilita1 runs for the other codes, so changing the code
            // undoes this.
            Desabilita1();
            lbl37->setText(QStringLiteral("% pCredSN"));
        }
        else
            Habilita1();
    }
    // The deferral percentage shows only for CST 51. This runs for both regimes, and a CSOSN
    // padded to three digits never matches, so the fields are hidden there.
    const bool diferido = edt_Cst->text().trimmed() == u"51";
    lbl_pDif->setVisible(diferido);
    edt_pDif->setVisible(diferido);
}

// A blank CST is padded to "00" and so passes as full taxation.
bool TBaseNFe::Verifica_Cst(const QString &lCst)
{
    if (verificaLista(edt_Cst, edt_DescCst, zeros(lCst, 2), QStringLiteral("00-10-20-30-40-41-50-51-60-70-90-")))
        return true;
    Mensagem(QStringLiteral("Código Inválido para CST"), QStringLiteral("Validação CST"));
    return false;
}

// Padded to three digits, a blank becomes "000", which is not in the list and is refused.
bool TBaseNFe::Verifica_CsoSn(const QString &lCst)
{
    if (verificaLista(edt_Cst, edt_DescCst, zeros(lCst, 3),
                      QStringLiteral("101-102-103-201-202-203-300-400-500-900-")))
        return true;
    Mensagem(QStringLiteral("Código Inválido para CsoSN"), QStringLiteral("Validação CST"));
    return false;
}

// A blank origin is turned into "0" before the check and written back that way.
bool TBaseNFe::Verifica_Origem(const QString &lOrigem)
{
    if (verificaDigito(edt_Origem, edt_DescOrigem, zeros(lOrigem, 1), receipt::origens()))
        return true;
    Mensagem(QStringLiteral("Código Inválido para Origem"), QStringLiteral("Validação Origem"));
    return false;
}

// The argument is the ST base mode. Codes 0 to 5 have a text, and a blank is taken as 0.
bool TBaseNFe::Verifica_ModBcSt(const QString &lOrigem)
{
    if (verificaDigito(edt_ModBcSt, edt_DescBcSt, zeros(lOrigem, 1), ModosBcSt))
        return true;
    Mensagem(QStringLiteral("Código Inválido p/ Mod BC ST"), QStringLiteral("Validação ModBc ST"));
    return false;
}

// The code is padded on the left, so 1012100 becomes 01012100, and it stays in the edit even when
// not found. False is a caution: the messages say the NCM is accepted all the same.
bool TBaseNFe::Verifica_NCM(const QString &lNCM)
{
    const QString ncm = zeros(lNCM, 8);
    edt_Ncm->setText(ncm);
    std::optional<QString> descricao;
    // A failed read and an NCM with no row both end in the warnings below; after a failed read
    // they follow the notice that leu gives.
    if (leu([&] { descricao = emissao::leDescricaoNcm(meios().banco, m_faces.leituras, ncm); }) && descricao)
        return true;
    const QString titulo = QStringLiteral("Acesso ao Banco NCM");
    Mensagem(QStringLiteral("NCM não Consta em Nosso Banco, tenha Cautela"), titulo);
    Mensagem(QStringLiteral("Iremos Acatar esse NCM mas a Receita poderá Recusar a NFe"), titulo);
    return false;
}

void TBaseNFe::edt_OrigemKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_Origem(edt_Origem->text());
}

void TBaseNFe::edt_NcmKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_NCM(edt_Ncm->text());
}

// Entries are two characters, a dash and the text, hence the skip of three. "Err" stands for a
// wrong length or no match, and callers compare against that exact text.
void TBaseNFe::CstIpi(const QString &lTipo, QString &result)
{
    result = QStringLiteral("Err");
    const QString codigo = lTipo.trimmed();
    if (codigo.size() != 2)
        return;
    for (const QString &item : pMatriz_CstIpi)
        if (item.startsWith(codigo + u'-'))
            result = item.mid(3);
}

// Serves two edits, the ST base mode and the IPI CST, and tells them apart by Sender; Enter from
// another edit does nothing.
void TBaseNFe::edt_ModBcStKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Sender == edt_ModBcSt)
    {
        Verifica_ModBcSt(edt_ModBcSt->text());
        const QString cst = edt_Cst->text().trimmed();
        const Money baseSt = num(edt_VlBcSt);
        // A return's ST base follows the item's own base; with no ST base there is nothing to scale.
        if (estado.tipo_nf == u"D" && umDe(cst, {"10", "30", "70"}) && edt_ModBcSt->text() != u"4" && !baseSt.isZero())
        {
            const Money b =
                num(edt_TotItem) + num(edt_VlFrete) + num(edt_VlSeguro) - num(edt_VlDesconto) + num(edt_VlOutros);
            p_IndiceDif = b / baseSt;
            edt_VlBcSt->setText(contas::texto(TFuncGerais::Arredonda(b * p_IndiceDif, 2)));
        }
        return;
    }
    if (Sender != edt_CstIPI)
        return;
    const QString codigo = edt_CstIPI->text().trimmed();
    QString texto;
    CstIpi(codigo, texto);
    if (texto == u"Err")
    {
        edt_DescIPI->clear();
        Mensagem(QStringLiteral("Cst IPI Incorreto"), QStringLiteral("Verificação Cst IPI"));
        return;
    }
    edt_DescIPI->setText(texto);
    // The same rule as in passoIpi, applied as soon as the code is confirmed, so amounts typed for
    // an earlier 50 or 99 do not remain under a code without IPI.
    if (codigo != u"50" && codigo != u"99")
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
}

// Closes the ICMS part of the item: the values are recomputed from the edits, and CSTs that must
// not carry them are then cleared.
void TBaseNFe::edt_CestKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    CalcDesoneracao();
    const QString cst = edt_Cst->text().trimmed();
    if (cst == u"40" || cst == u"60")
    {
        ZeraIcms();
        ZeraSt();
        // Run again after the clearing, so the results match the emptied edits; for CST 40 this
        // writes the relief anew from the net value.
        CalcDesoneracao();
        if (estado.tipo_nf != u"p")
            edt_CstIPI->setFocus();
    }
    else if (cst == u"20")
    {
        // CST 20 has a reduced base but no ST, so only the ST fields are reset before recomputing.
        ZeraSt();
        CalcDesoneracao();
    }
}
