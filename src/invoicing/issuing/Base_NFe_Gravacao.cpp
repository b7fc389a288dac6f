// Storing an authorised note: header, items from the grid and installments in one call of ins_Nota_001.

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/GravaNota.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QTime>

using receipt::ArgNota;
using receipt::CampoItem;
using receipt::CampoParcela;

namespace
{
// A field with no value gets one space rather than an empty text; ouBranco and the fixed fields
// below share this constant.
const QString Branco = QStringLiteral(" ");
const QString TituloGravacao = QStringLiteral("Gravação da Nota");
const QString TituloInclusao = QStringLiteral("Inclusão NFe");
// Told on each failure path of GravaNota: by then the note is authorised but has no row in the
// database, so the user is asked to remove it.
const QString TextoAprovada =
    QStringLiteral("A Nota Foi Aprovada na Receita, Exclua, por Gentileza pois não Gravou no Banco de Dados");

QString hoje()
{
    return TFuncGerais::Dat_Car(relogio::hoje());
}

// The clock is read again at each call, so two items of one note can carry different seconds.
QString agora()
{
    return relogio::hora().toString(QStringLiteral("HH:mm:ss"));
}

// Only the separator changes, "12,5" becoming "12.5". Grouping points are not removed here, so the
// text must arrive without them; totalCabecalho passes its text through So_Numerosv first.
QString ponto(const QString &texto)
{
    return TFuncGerais::TrocaCaracter(texto, QStringLiteral(","), QStringLiteral("."));
}

// A header total: the edit's digits and decimal separator, with a decimal point.
QString totalCabecalho(const QLineEdit *edit)
{
    return ponto(TFuncGerais::So_Numerosv(edit->text()));
}

// Texts shorter than minimo count as missing. With the default of 1 only an empty text is
// replaced; with 2, as the tax codes use, "0" becomes a space while "00" is kept. Nothing is
// trimmed, so a text of spaces passes unchanged.
QString ouBranco(const QString &texto, int minimo = 1)
{
    return texto.size() < minimo ? Branco : texto;
}

// For amounts computed here as Money; amounts copied straight from a cell go through ponto
// instead.
QString valorDe(Money v)
{
    return receipt::valorTripa(v);
}

// One 86-field record per filled grid row.
QList<receipt::ItemNota> itensDaGrade(TBaseNFe &w, const StringGrid &Grid_Item)
{
    const EstadoEmissao &estado = w.estado;
    const QString &Public_Loja = w.Public_Loja;
    const QString &pCNPJ = w.pCNPJ;
    const int pnNota = w.pnNota, pnSerie = w.pnSerie;
    const QString &Public_Regime_Loja = w.Public_Regime_Loja;
    QList<receipt::ItemNota> itens;
    // These three parts are fixed for the whole note and start each item's id, so they are built
    // once, before the loop.
    const QString cnpj = TFuncGerais::LimpaCnpjCpf(pCNPJ);
    const QString numero = TFuncGerais::ZeroEsquerda(QString::number(pnNota), 9);
    const QString serie = TFuncGerais::ZeroEsquerda(QString::number(pnSerie), 3);
    // Column 7 is stored as cst under either regime; this flag decides whether it is also stored
    // as csosn, which otherwise gets a blank.
    const bool simples = Public_Regime_Loja == u"1";
    int sequencia = 0;
    // Row 0 is never read; items start at row 1.
    for (int linha = 1; linha < Grid_Item.RowCount(); ++linha)
    {
        // Column 0, which is also stored as the product id, decides whether a row is filled. A row
        // with other cells filled but this one blank is left out.
        if (Grid_Item.Cells(0, linha).trimmed().isEmpty())
            continue;
        // Counts filled rows, not grid rows, so a gap uses up no number: with rows 1 and 3 filled
        // and row 2 empty, the items are 001 and 002.
        ++sequencia;
        // Three ways to read a cell of the current row: t gives the raw text, g the text with a
        // decimal point for storing, v a Money for arithmetic.
        const auto t = [&](int col) { return Grid_Item.Cells(col, linha); };
        const auto g = [&](int col) { return ponto(t(col)); };
        const auto v = [&](int col) { return grade::valor(t(col)); };
        receipt::ItemNota i;
        const auto set = [&i](CampoItem c, const QString &valor) { i[c] = valor; };
        // Last part of the item's id. For note 123, series 1, second item, the id is the issuer's
        // number followed by 000000123, 001 and 002. Without these three digits it equals the
        // header's id_nf, so both must be padded alike.
        const QString seq = TFuncGerais::ZeroEsquerda(QString::number(sequencia), 3);
        set(CampoItem::id_nfi, cnpj + numero + serie + seq);
        set(CampoItem::tpnf, estado.tpnf);
        set(CampoItem::loja, Public_Loja);
        set(CampoItem::cnpj, cnpj);
        set(CampoItem::nota, numero);
        set(CampoItem::serie, serie);
        set(CampoItem::sequencia, seq);
        set(CampoItem::cfop, t(8));
        set(CampoItem::modelo, QStringLiteral("55"));
        set(CampoItem::recebimento, hoje());
        set(CampoItem::dtdg, hoje());
        set(CampoItem::hora_dg, agora());
        set(CampoItem::cean, ouBranco(t(57)));
        set(CampoItem::extipi, Branco);
        // Writes to the form, not only to the item: after the loop Public_uCom holds column 60 of
        // the last filled row, even when that cell is empty.
        w.Public_uCom = t(60);
        set(CampoItem::ucom, ouBranco(t(60)));
        set(CampoItem::qcom, g(3));
        // Divisor of the unit value, tested for zero because an empty or zero quantity would
        // otherwise be a division by zero; the unit value is then zero. A total of 120 in column 5
        // over 12 in column 4 gives 10.
        const Money unidades = v(4);
        set(CampoItem::vuncom, valorDe(unidades.isZero() ? Money() : v(5) / unidades));
        set(CampoItem::vprod, g(5));
        set(CampoItem::ceantrib, t(57).isEmpty() ? QStringLiteral("SEM GTIN") : t(57));
        set(CampoItem::utrib, t(61).isEmpty() ? QStringLiteral("Und") : t(61));
        set(CampoItem::qtrib, g(4));
        set(CampoItem::vfrete, g(9));
        set(CampoItem::vseg, g(10));
        set(CampoItem::vdesc, g(11));
        set(CampoItem::voutro, g(12));
        set(CampoItem::indtot, QStringLiteral("1"));
        set(CampoItem::nitemped, Branco);
        set(CampoItem::origem, ouBranco(t(6)));
        set(CampoItem::cst, ouBranco(t(7), 2));
        set(CampoItem::modbc, QStringLiteral("3"));
        set(CampoItem::vbc, g(13));
        set(CampoItem::picms, g(14));
        set(CampoItem::redbc, g(15));
        set(CampoItem::vicms, g(16));
        set(CampoItem::vicmsdeson, g(17));
        set(CampoItem::motdesicms, QStringLiteral("9"));
        set(CampoItem::modbcst, ouBranco(g(20)));
        set(CampoItem::pmvast, g(24));
        set(CampoItem::predbcst, g(23));
        set(CampoItem::picmsst, g(22));
        set(CampoItem::vicmsst, g(25));
        // Code 51 is the deferred ICMS case. The match is exact, and this branch replaces the
        // vicms already set from column 16, so it must stay after that line.
        if (t(7) == u"51")
        {
            // Full tax before deferral, base times rate: 1000.00 at 18 gives 180.00.
            const Money operacao = TFuncGerais::Arredonda(v(13) * v(14) / Money(100), 2);
            // Deferred share of that tax: 33.33 percent of 180.00 is 59.994, rounded to 59.99. The
            // tax due is then the difference, 120.01. Subtracting two rounded amounts keeps
            // deferred plus due exactly equal to the full tax, which rounding each on its own
            // would not ensure.
            const Money diferido = TFuncGerais::Arredonda(operacao * v(62) / Money(100), 2);
            set(CampoItem::pdif, g(62));
            set(CampoItem::vicmsdif, valorDe(diferido));
            set(CampoItem::vicmsop, valorDe(operacao));
            set(CampoItem::vicms, valorDe(operacao - diferido));
        }
        else
        {
            set(CampoItem::pdif, QStringLiteral("0"));
            set(CampoItem::vicmsdif, QStringLiteral("0"));
            set(CampoItem::vicmsop, QStringLiteral("0"));
        }
        set(CampoItem::vbcstret, QStringLiteral("0"));
        set(CampoItem::vicmsstret, QStringLiteral("0"));
        set(CampoItem::csosn, simples ? ouBranco(t(7), 2) : Branco);
        set(CampoItem::vbcipi, g(54));
        set(CampoItem::pipi, g(55));
        set(CampoItem::vunidipi, QStringLiteral("0"));
        set(CampoItem::vipi, g(56));
        set(CampoItem::cstpis, t(41).size() < 2 ? t(45) : t(41));
        set(CampoItem::vbcpis, g(42));
        set(CampoItem::ppis, g(43));
        set(CampoItem::vpis, g(44));
        set(CampoItem::cstcofins, t(45));
        set(CampoItem::vbccofins, g(46));
        set(CampoItem::pcofins, g(47));
        set(CampoItem::vcofins, g(48));
        set(CampoItem::xped, Branco);
        set(CampoItem::cprod, t(0).left(18));
        set(CampoItem::xprod, ouBranco(t(1).left(40)));
        set(CampoItem::dval, Branco);
        set(CampoItem::dfab, Branco);
        set(CampoItem::cstipi, ouBranco(t(53), 2));
        set(CampoItem::nlote, Branco);
        set(CampoItem::pfecp, g(26));
        set(CampoItem::fecpicms, g(35));
        set(CampoItem::fecpst, g(27));
        set(CampoItem::qtd_entrada, g(4));
        set(CampoItem::id_prod, t(0));
        set(CampoItem::custunit, g(49));
        set(CampoItem::custmed, QStringLiteral("0"));
        set(CampoItem::custfisc, g(50));
        set(CampoItem::custmfisc, QStringLiteral("0"));
        set(CampoItem::ncm, ouBranco(t(28)));
        set(CampoItem::cest, ouBranco(t(38)));
        set(CampoItem::custimpo, g(52));
        set(CampoItem::custant, QStringLiteral("0"));
        // The same column 5 total as for vuncom, but divided by column 3: 120 over 2 gives 60.
        // Zero is guarded in the same way.
        const Money quantidade = v(3);
        set(CampoItem::venda2, valorDe(quantidade.isZero() ? Money() : v(5) / quantidade));
        set(CampoItem::vbcst, g(21));
        set(CampoItem::pfecpst, g(26));
        set(CampoItem::cbenef, ouBranco(t(58)));
        set(CampoItem::tipo_nf, estado.tipo_nf);
        set(CampoItem::cst_ibs, ouBranco(t(70), 2));
        set(CampoItem::class_ibs, ouBranco(t(71), 2));
        itens << i;
    }
    return itens;
}

// Turns each line of estado.Parc2 into one installment, in the same order. With no lines the list
// is empty, which is not treated as an error.
QList<receipt::ParcelaNota> parcelasDaNota(TBaseNFe &w)
{
    QList<receipt::ParcelaNota> parcelas;
    // A negative condition is corrected on the form itself, so the 1 stays there after the call.
    // Zero is kept. It runs before the loop because each installment stores this value.
    if (w.Public_Condicao < 0)
        w.Public_Condicao = 1;
    const EstadoEmissao &estado = w.estado;
    const int pnNota = w.pnNota, pnSerie = w.pnSerie;
    const QString numero = TFuncGerais::ZeroEsquerda(QString::number(pnNota), 9);
    const QString serie = TFuncGerais::ZeroEsquerda(QString::number(pnSerie), 3);
    // Each line must hold at least three texts: number, due date and amount, read by position.
    for (const auto &linha : estado.Parc2)
    {
        receipt::ParcelaNota p;
        // Only "E" gives "P"; any other tipo_nf gives "R".
        p[CampoParcela::tipo] = estado.tipo_nf == u"E" ? QStringLiteral("P") : QStringLiteral("R");
        p[CampoParcela::cnpj] = TFuncGerais::So_NumerosT(w.pCNPJDestinatario);
        p[CampoParcela::nota] = numero;
        p[CampoParcela::serie] = serie;
        p[CampoParcela::parcela] = u'0' + linha[0];
        p[CampoParcela::vencto] = linha[1];
        p[CampoParcela::valor] = ponto(linha[2]);
        // Bank and payment details are not known when the note is stored, so they get a blank
        // instead of being left unset.
        for (CampoParcela c : {CampoParcela::bco, CampoParcela::ag, CampoParcela::cc, CampoParcela::doc,
                               CampoParcela::datpag, CampoParcela::desp_rec})
            p[c] = Branco;
        p[CampoParcela::vlpago] = QStringLiteral("0");
        p[CampoParcela::dat_alt] = hoje();
        p[CampoParcela::hora_alt] = agora();
        p[CampoParcela::usuario] = w.sessao().nomeUsuario.left(25);
        p[CampoParcela::id_loja] = w.Public_Loja;
        p[CampoParcela::condicao] = QString::number(w.Public_Condicao);
        parcelas << p;
    }
    return parcelas;
}
} // namespace

// Builds the items text from a temporary note holding only the entry type and the items. It reads
// the grid through the same routine as GravaNota, so both see the same rows, and it also updates
// Public_uCom. It has no failure step of its own: an error raised while reading a cell goes to the
// caller.
QString TBaseNFe::GeraItens(const StringGrid &Grid_Item)
{
    receipt::NotaParaGravar nota;
    nota.cabecalho[ArgNota::tipo_lanc] = QStringLiteral("N");
    nota.itens = itensDaGrade(*this, Grid_Item);
    return receipt::tripaItens(nota);
}

// Counterpart of GeraItens for installments. It can change Public_Condicao, as parcelasDaNota
// corrects a negative one.
QString TBaseNFe::GeraTripaParc()
{
    receipt::NotaParaGravar nota;
    nota.parcelas = parcelasDaNota(*this);
    return receipt::tripaParcelas(nota);
}

// Returns true only when the database function accepted the note. The order is: build items and
// installments, fill the header from the form, open the connection, call the function. A failure
// at any stage is told to the user here before false is returned, so the caller need not repeat
// the message.
bool TBaseNFe::GravaNota(const StringGrid &Grid_Item)
{
    receipt::NotaParaGravar nota;
    // a value the note cannot take is told and logged as a refused note is
    const janelas::Falha recusada{.local = QStringLiteral("Erro ins_Nota_001, NotaXmlEntra"),
                                  .texto = QStringLiteral("%1"),
                                  .titulo = TituloGravacao,
                                  .depois = [this] { Mensagem(TextoAprovada, TituloInclusao); },
                                  .desconecta = false};
    // Items and installments are built before the connection is opened, so a bad cell ends the
    // call without touching the database.
    if (!janelas::passoFalivel(this, recusada,
                               [&]
                               {
                                   nota.itens = itensDaGrade(*this, Grid_Item);
                                   nota.parcelas = parcelasDaNota(*this);
                               }))
        return false;

    auto &c = nota.cabecalho;
    const QString cnpj = TFuncGerais::LimpaCnpjCpf(pCNPJ);
    const QString numero = TFuncGerais::ZeroEsquerda(QString::number(pnNota), 9);
    const QString serie = TFuncGerais::ZeroEsquerda(QString::number(pnSerie), 3);
    // The same issuer, number and series that start each item's id_nfi, so items and header can be
    // matched.
    c[ArgNota::id_nf] = cnpj + numero + serie;
    c[ArgNota::tpnf] = estado.tpnf;
    c[ArgNota::loja] = Public_Loja;
    c[ArgNota::cnpj] = cnpj;
    c[ArgNota::nota] = numero;
    c[ArgNota::serie] = serie;
    c[ArgNota::modelo] = QStringLiteral("55");
    // One call fills all three dates, so they cannot differ around midnight.
    c[ArgNota::emissao] = c[ArgNota::recebimento] = c[ArgNota::dtdg] = hoje();
    c[ArgNota::hora_dg] = agora();
    c[ArgNota::id_usu] = QString::number(sessao().idUsuario);
    // The totals come from the form's edits and are not added up from nota.itens.
    c[ArgNota::vltotal] = totalCabecalho(edt_TotalNota);
    c[ArgNota::vlprod] = totalCabecalho(edt_TotProd);
    c[ArgNota::frete] = totalCabecalho(edt_Frete);
    c[ArgNota::encargos] = totalCabecalho(edt_Encargos);
    c[ArgNota::desconto] = totalCabecalho(edt_Desconto);
    c[ArgNota::seguro] = totalCabecalho(edt_Seguro);
    c[ArgNota::base_icms] = totalCabecalho(edt_BaseIcms);
    c[ArgNota::vl_icms] = totalCabecalho(edt_ValIcms);
    c[ArgNota::base_st] = totalCabecalho(edt_BaseSt);
    c[ArgNota::vl_st] = totalCabecalho(edt_ValorSt);
    c[ArgNota::fecpicms] = totalCabecalho(edt_TotFecp);
    c[ArgNota::fecpst] = totalCabecalho(edt_TotFecpST);
    c[ArgNota::perfecp] = QStringLiteral("0");
    c[ArgNota::ipi] = totalCabecalho(edt_Ipi);
    c[ArgNota::pis] = totalCabecalho(edt_TotPis);
    c[ArgNota::cofins] = totalCabecalho(edt_TotCofins);
    // The edit only decides whether there is a key, by holding at least 8 characters after
    // trimming; the stored value is Publico_ChaveNFe.
    c[ArgNota::chave_nfe] = edt_ChaveNF->text().trimmed().size() < 8 ? Branco : Publico_ChaveNFe;
    c[ArgNota::tipo_lanc] = QStringLiteral("N");
    c[ArgNota::indpag] = QStringLiteral("2");
    c[ArgNota::tpemis] = QStringLiteral("1");
    c[ArgNota::finfnfe] = estado.InfNfe;
    c[ArgNota::procemi] = QStringLiteral("0");
    c[ArgNota::crt] = Public_Regime_Loja;
    // A registration shorter than 3 characters, spaces aside, counts as none and gives "9".
    c[ArgNota::inddest] = pDIE.trimmed().size() < 3 ? QStringLiteral("9") : QStringLiteral("1");
    c[ArgNota::tipo_nf] = estado.tipo_nf;
    c[ArgNota::indfinal] = pDTipoICMS == u"9" ? QStringLiteral("1") : QStringLiteral("0");
    c[ArgNota::indpres] = estado.tipo_nf == u"I" ? QStringLiteral("0") : QStringLiteral("1");
    // "1" when the recipient's state equals the store's, "2" for any difference, an empty state
    // included.
    c[ArgNota::iddest] = pDUF != estado.UF_Loja ? QStringLiteral("2") : QStringLiteral("1");
    c[ArgNota::tpimp] = estado.TpImp;
    c[ArgNota::dhcont] = relogio::agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    c[ArgNota::refnfe] = estado.RefNfe;
    c[ArgNota::cuf] = TFuncGerais::Le_Campo2(3, TFuncGerais::RetornaUF(estado.UF_Loja));
    c[ArgNota::ref_nfp] = Branco;
    c[ArgNota::ie_emit] = pInscricao;
    c[ArgNota::model] = QStringLiteral("55");
    c[ArgNota::refcte] = estado.RefCte;
    c[ArgNota::iest] = estado.IsEst;
    c[ArgNota::natop] = estado.natop;
    c[ArgNota::nfreg] = estado.NfReg;
    // The recipient's number and name are always appended, so this field is never empty even when
    // Inf_Adic is.
    c[ArgNota::inf_adic] = estado.Inf_Adic.trimmed() + QStringLiteral(" Cnpj Dest.: ") + pDCNPJ + u' ' + PdRazao;

    db::FunctionAnswer resposta;
    // Tells the failure handler which stage was reached: it stays false until the connection has
    // opened.
    bool conectado = false;
    // the database's text, then the note's own notice; logged, the connection kept
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        // Shown while the failure is still being described, so it comes before the database's own
        // text.
        if (!conectado)
            ui::showMessage(conexao::ParametrosIncorretos); // the module's own notice, as its open step tells it
        return {.local = conectado ? QStringLiteral("Erro ins_Nota_001, NotaXmlEntra")
                                   : QStringLiteral("Erro ins_Nota_001 Conecta() Add, NotaXmlEntra"),
                .texto = QStringLiteral("%1"),
                .titulo = TituloGravacao,
                .depois =
                    [this, conectado]
                {
                    // Copied into the closure, so the notice does not depend on the local
                    // variable. A failed connection adds this hint about the network; a failure in
                    // the function call goes straight to the final notice.
                    if (!conectado)
                        Mensagem(QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"),
                                 QStringLiteral("Erro Gravando Tabela "));
                    Mensagem(TextoAprovada, TituloInclusao);
                },
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        meios().banco.abre();
                                        // Must stand between opening and storing: set earlier, a
                                        // failed connection would be reported as a failure of
                                        // ins_Nota_001.
                                        conectado = true;
                                        resposta = receipt::gravaNota(meios().banco.conexao(), nota);
                                    }))
        return false;
    // Only the function's "Ok" stores the note; any other answer is its refusal and nothing was written.
    if (!resposta)
    {
        // Copied because recusada is const; the title and the closing notice stay those of a value
        // the note cannot take.
        janelas::Falha f = recusada;
        f.textoRegistro = TextoAprovada;
        // The function answered without raising an error, so the failure step above did not run
        // and the refusal has to be told here, with the answer's own text.
        janelas::falhou(this, f, resposta.text);
        return false;
    }
    return true;
}
