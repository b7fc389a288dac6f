/*
 * Runs the fiscal SPED month: the database and the NFC-e folder fill `run`, `blocos` turns that
 * state into registers of DOVaSPEDFiscal1, and the component writes the file. Each database read
 * pairs a statement with its values and a treatment that le() calls on the first row. corre()
 * fixes the order, because later steps lean on what earlier ones left: the parameters give the
 * folder settings, the accounts give the stock its account code, and the closing blocks need the
 * totals of every document. A step that cannot go on ends the run before the file is written, and
 * executa() closes the reads on its way out.
 */
#include "sped/execucao/GeracaoSpedFiscal.h"

#include "platform/sys/BrFormat.h"
#include "platform/sys/Texto.h"
#include "sped/execucao/comum/dados/ContasSql.h"
#include "sped/execucao/comum/dados/NotasSql.h"
#include "sped/execucao/fiscal/LeituraNotasFiscal.h"
#include "sped/txt/SpedPasta.h"

namespace sped::execucao
{
using geracao::TReg_0200;

namespace
{
// Filters on the same date and store as the stock read below, so the count can serve as that
// read's progress total; zero stops the run before the month is read.
const QString SqlContaInv =
    QStringLiteral("SELECT count(*) AS nreg FROM public.prod_estatico WHERE dat_fim = :data AND id_loja = :loja");
// The cost column comes from a fixed list, by the inventory option.
const QString SqlBuscaInv = QStringLiteral(
    "SELECT c.id_produto, c.descricao, c.ncm, c.cest, c.classificacao, d.icms, c.espec_produto, e.qtest, "
    "c.cst_piscofins, d.cst, d.cred_icms, d.redbc, d.fecp, e.%1 AS custo FROM public.prod_estatico e "
    "LEFT JOIN public.produtos c ON c.id_produto = CASE WHEN substr(e.id_estatico, 1, 10) ~ '^[0-9]+$' "
    "THEN substr(e.id_estatico, 1, 10)::bigint END "
    "LEFT JOIN public.perfil_fiscal d ON d.id_perfil_fiscal = c.perfil_fiscal "
    "WHERE e.dat_fim = :data AND e.id_loja = :loja ORDER BY e.id_estatico");

// Anything other than 2 or 3 falls to custunit, so the statement names a real column whatever the
// option holds.
QString colunaCusto(int opcao)
{
    return opcao == 3   ? QStringLiteral("custfisc")
           : opcao == 2 ? QStringLiteral("custmed")
                        : QStringLiteral("custunit");
}
} // namespace

// The text is parsed, not just shown: versaoDoAno() takes three characters starting two past the
// first ":", so "2025 - Versão: 019" gives "019". A new item must keep the single space after the
// colon and a three-digit version.
const QStringList GeracaoSpedFiscal::Anos = {
    QStringLiteral("2021 - Versão: 015"), QStringLiteral("2022 - Versão: 016"), QStringLiteral("2023 - Versão: 017"),
    QStringLiteral("2024 - Versão: 018"), QStringLiteral("2025 - Versão: 019"), QStringLiteral("2026 - Versão: 020")};
// The leading numbers match the values tested in inventario.opcao: above 0 the stock is read, and
// 2 or 3 change the cost column.
const QStringList GeracaoSpedFiscal::OpcoesInventario = {
    QStringLiteral("0 - Não Gera Inventário H010"), QStringLiteral("1 - Gera pelo Custo Unitário"),
    QStringLiteral("2 - Gera pelo Custo Médio"), QStringLiteral("3 - Gera pelo Custo Fiscal")};
const QStringList GeracaoSpedFiscal::MotivosInventario = {QStringLiteral("01 Final de Período"),
                                                          QStringLiteral("04 Alteração Regime Pagto"),
                                                          QStringLiteral("05 Determinação do Fisco")};

GeracaoSpedFiscal::GeracaoSpedFiscal(ContextoSped &contexto, Acompanhamento *acompanhamento)
    : GeracaoSped(contexto, acompanhamento)
{
    // Done once per object; limpa() does not repeat it, so these settings have to outlive the
    // emptying of the registers between runs.
    configura(DOVaSPEDFiscal1);
}

QString GeracaoSpedFiscal::versaoDoAno(const QString &item) const
{
    return depoisDosDoisPontos(item, 3);
}

efd::TDOVaVersaoLeiauteSPEDFiscal GeracaoSpedFiscal::AnoToVersao() const
{
    return efd::StrToCodVer(parametros.versao.trimmed());
}

QString GeracaoSpedFiscal::dataInventario() const
{
    return texto::StrToDataInv(inventario.data);
}

// Shared by the count and the stock read so that both look at the same position. The count runs
// before leParametros(), so run.pLoja must already hold the store by then; toInt() makes "01" into
// 1.
geracao::LeituraSped::Binds GeracaoSpedFiscal::estoque() const
{
    return {{QStringLiteral("data"), dataInventario()}, {QStringLiteral("loja"), run.pLoja.toInt()}};
}

GeracaoSped::Consulta GeracaoSpedFiscal::consultaContas()
{
    return {Leitura::Contas, QStringLiteral("Contas"), geracao::SqlContas, {}};
}

GeracaoSped::Consulta GeracaoSpedFiscal::consultaNotas()
{
    return {Leitura::Notas, QStringLiteral("C100"), geracao::sqlNotas(geracao::GemeoSped::Fiscal), periodo()};
}

GeracaoSped::Consulta GeracaoSpedFiscal::consultaContaInventario()
{
    return {Leitura::ContaInventario, QStringLiteral("ContaInv"), SqlContaInv, estoque()};
}

GeracaoSped::Consulta GeracaoSpedFiscal::consultaInventario()
{
    // A column name cannot be bound as a value, so it is written into the text here, while date
    // and store stay as binds.
    return {Leitura::Inventario, QStringLiteral("BuscaInv"), SqlBuscaInv.arg(colunaCusto(inventario.opcao)), estoque()};
}

// As in the other reads, the treatment runs only when there is a row; an empty or failed read
// comes back as another Lido, which is why corre() compares with Ok.
GeracaoSped::Lido GeracaoSpedFiscal::leituraContas()
{
    return le(consultaContas(), [this] { return tratamentoContas(); });
}

GeracaoSped::Lido GeracaoSpedFiscal::leituraNotas()
{
    return le(consultaNotas(), [this] { return tratamentoC100(); });
}

GeracaoSped::Lido GeracaoSpedFiscal::leituraContaInventario()
{
    return le(consultaContaInventario(), [this] { return tratamentoContaInv(); });
}

GeracaoSped::Lido GeracaoSpedFiscal::leituraInventario()
{
    return le(consultaInventario(), [this] { return tratamentoBuscaInv(); });
}

GeracaoSped::Lido GeracaoSpedFiscal::tratamentoContas()
{
    auto &q = leituras();
    // Must be filled before the stock read, which copies the cc value into the account of each
    // inventory item; faltasDeCadastro() later reports it when it is empty.
    run.merc = {q.texto(QStringLiteral("cc_merc")), q.texto(QStringLiteral("pp_merc")),
                q.texto(QStringLiteral("nvmerc"))};
    return Lido::Ok;
}

GeracaoSped::Lido GeracaoSpedFiscal::tratamentoC100()
{
    run.fecpPadrao = contexto().taxas().fecp;
    geracao::LeituraNotasFiscal leitor(run, blocos);
    leitor.mensagem = [this](const QString &texto, const QString &titulo) { avisa(texto, titulo); };
    leitor.progresso = [this](int p) { acompanhamento().progresso(p); };
    leitor.registra = [this](const QString &t) { acompanhamento().registra(t); };
    bool leu = false;
    try
    {
        leu = leitor.executa(leituras());
    }
    catch (...)
    {
        // The reader is local and dies as the exception leaves, so the note it was on is copied
        // first; the rethrow lets the failure message name that note.
        m_notaEmLeitura = leitor.notaAtual;
        throw;
    }
    // Added only after the reader finishes, and added rather than assigned because the NFC-e notes
    // also sum into pFecpDebitos.
    run.pFecpCreditos += leitor.fecpEntradas;
    run.pFecpDebitos += leitor.fecpSaidas;
    return leu ? Lido::Ok : Lido::Nada;
}

GeracaoSped::Lido GeracaoSpedFiscal::tratamentoContaInv()
{
    const QString n = leituras().texto(QStringLiteral("nreg"));
    // Cutting to nine characters keeps the number at 999999999 or less, which fits an int. An
    // empty text counts as 0, and corre() then stops.
    run.pnRegsInv = n.isEmpty() ? 0 : texto::So_NumerosT(n).left(9).toInt();
    return Lido::Ok;
}

GeracaoSped::Lido GeracaoSpedFiscal::tratamentoBuscaInv()
{
    auto &q = leituras();
    acompanhamento().progresso(0);
    // Reports about once per percent: 250 rows give a step of 2. Under 100 rows the division gives
    // 0, so qMax keeps the modulus below from dividing by zero.
    const int passo = qMax(1, run.pnRegsInv / 100);
    int lidos = 0;
    // From here the list holds only stock items, and corre() takes its being non-empty as the sign
    // to build blocks H and K.
    run.Reg_0200.clear();
    for (; !q.eof(); q.proxima())
    {
        // Skipped rows count too, since the total includes them: row 50 of 250 shows 20. qMin
        // holds the bar at 100 if more rows arrive than were counted.
        if (++lidos % passo == 0)
            acompanhamento().progresso(qMin(100, lidos * 100 / qMax(1, run.pnRegsInv)));
        // The catalog is left-joined, so a stock row still arrives with null product columns when
        // the first ten characters of its code are not all digits or match no product. Rows
        // without a description are left out.
        if (q.texto(QStringLiteral("descricao")).isEmpty())
            continue;
        const Money qtest = q.dinheiro(QStringLiteral("qtest"));
        // Zero and negative quantities do not enter the inventory.
        if (qtest <= Money())
            continue;
        TReg_0200 r;
        // COD_ITEM is the key searched in run.cds1 further down, so its form must match the codes
        // already kept there.
        r.CODIGO = r.COD_ITEM = texto::ZeroEsquerda(q.texto(QStringLiteral("id_produto")), 14);
        r.DESCR_ITEM = q.texto(QStringLiteral("descricao"));
        r.UNID_INV = q.texto(QStringLiteral("espec_produto")) == u"1" ? QStringLiteral("KG") : QStringLiteral("UN");
        r.TIPO_ITEM = geracao::tipoItem(q.texto(QStringLiteral("classificacao")));
        r.ALIQ_ICMS = q.dinheiro(QStringLiteral("icms"));
        r.COD_NCM = q.texto(QStringLiteral("ncm"));
        r.CEST = q.texto(QStringLiteral("cest"));
        r.CSTPIS = geracao::cstPisCofins(q.texto(QStringLiteral("cst_piscofins")));
        r.CST = q.texto(QStringLiteral("cst"));
        r.CRED_ICMS = q.texto(QStringLiteral("cred_icms"));
        r.REDBC = q.dinheiro(QStringLiteral("redbc"));
        r.FECP = q.dinheiro(QStringLiteral("fecp"));
        // The value is worked from the quantity after its cut to 3 places, not from qtest, so it
        // agrees with the quantity and unit cost kept beside it: 1.500 at 2.35 gives 3.525, which
        // is then cut to 2 places.
        r.h_QTD = geracao::corta(qtest, 3);
        r.h_VL_UNIT = q.dinheiro(QStringLiteral("custo"));
        r.h_VL_ITEM = geracao::corta(r.h_VL_UNIT * r.h_QTD, 2);
        r.h_IND_PROP = QStringLiteral("0");
        r.h_COD_CTA = run.merc.cc;
        r.h_VL_ITEM_IR = r.h_VL_ITEM;
        run.Reg_0200.append(std::move(r));
    }
    // Rows may have been counted and all skipped above; corre() treats this Nada as a failed
    // inventory and stops.
    if (run.Reg_0200.isEmpty())
        return Lido::Nada;
    acompanhamento().progresso(0);
    // products in stock that no note of the month names still reach register 0200
    for (const TReg_0200 &r : std::as_const(run.Reg_0200))
    {
        // A product already in cds1 keeps the entry it has; the stock values live only in
        // Reg_0200.
        if (run.cds1.localiza(r.COD_ITEM))
            continue;
        geracao::ProdutoSped p;
        p.codigo = r.CODIGO;
        p.cod_item = r.COD_ITEM;
        p.descr_item = r.DESCR_ITEM;
        p.cod_barra = r.COD_BARRA;
        p.unid_inv = r.UNID_INV;
        p.tipo_item = r.TIPO_ITEM;
        p.cod_gen = r.COD_GEN;
        p.aliq_icms = geracao::textoCurto(r.ALIQ_ICMS);
        p.cod_ncm = r.COD_NCM;
        p.cest = r.CEST;
        p.cstpis = r.CSTPIS;
        p.cst = r.CST;
        p.cred_icms = r.CRED_ICMS;
        p.redbc = geracao::textoCurto(r.REDBC);
        p.fecp = r.FECP;
        run.cds1.acrescenta(std::move(p));
    }
    return Lido::Ok;
}

void GeracaoSpedFiscal::falhaNfce(const QString &lArquivo, const QString &texto)
{
    // The user gets only the short warning; the file's path and the error text go to the error
    // record.
    avisa(QStringLiteral("CUIDADO: Problema ao Ler XML"), QStringLiteral("Sped"));
    contexto().gravaErro(QStringLiteral("Erro GeraSpedFiscal TransfDadosNFCe, ") + lArquivo, texto);
}

// Used for the cancelled notes from the database and for the folder scan, so both reach block C
// through the same calls.
GeracaoSped::EntradaNfce GeracaoSpedFiscal::entradaNfce()
{
    return {.gemeo = geracao::GemeoSped::Fiscal,
            .limpa = [this] { run.Reg_C190.clear(); },
            .cancelada = [this] { blocos.Gera_BlocoC(); },
            // each note with its own groups
            .nota =
                [this](const geracao::NotaNfce &n)
            {
                // The order matters: agrupaC190() returns the ICMS value for the note's C100, the
                // last one in the list, and it must be set there before Gera_BlocoC() takes the
                // note.
                run.pFecpDebitos += n.fcp;
                run.Reg_C100.last().vl_icms = blocos.agrupaC190();
                blocos.Gera_BlocoC();
            },
            .depois = [] {},
            .falha = [this](const QString &a, const QString &texto) { falhaNfce(a, texto); }};
}

bool GeracaoSpedFiscal::varreNfce()
{
    return varrePastaNfce(nfce, entradaNfce());
}

void GeracaoSpedFiscal::limpa()
{
    run.limpaRegistros();
    blocos.limpa();
    DOVaSPEDFiscal1.LimpaRegistros(); // what a stopped run filled never reaches this one
}

bool GeracaoSpedFiscal::confere()
{
    return conferePrevia(QStringLiteral("Contador"));
}

bool GeracaoSpedFiscal::confereInventario()
{
    // Without inventory no date is needed. Otherwise only the length is tested: five characters or
    // fewer are refused, the window is pointed to the field, and executa() skips the run.
    if (inventario.opcao <= 0 || inventario.data.size() >= 6)
        return true;
    avisa(QStringLiteral("Informe a Data do Estoque Estático a ser Utilizada"), QStringLiteral("H010"));
    acompanhamento().recusado(Campo::DataEstoque);
    return false;
}

// corre() may return at any step or throw a std::exception, and both ways still reach termina(),
// so its early returns need not end the reads' transaction themselves.
Resultado GeracaoSpedFiscal::executa()
{
    m_resultado.ocorrencias.clear();
    if (confereInventario())
    {
        try
        {
            corre();
        }
        catch (const std::exception &e)
        {
            DOVaSPEDFiscal1.LimpaRegistros(); // a half-filled model never reaches the next run
            falhou(e);
        }
    }
    termina();
    return m_resultado;
}

// Steps that answer bool have already told the user why they stopped, so a plain return follows
// them; reads that answer Lido get their closing message here through para().
void GeracaoSpedFiscal::corre()
{
    if (inventario.opcao > 0)
    {
        // Checked ahead of everything else so that a date without a stock position fails at once,
        // before the month's longer reads.
        if (leituraContaInventario() != Lido::Ok || run.pnRegsInv == 0)
            return para({{QStringLiteral("Não Achei Estoque Estático nessa Data"), QStringLiteral("NFCe")}});
    }
    acompanhamento().lendoMes();
    // Comes before the two early starts below: the folder settings that nfce.adianta() receives
    // and the notes statement both depend on the parameters read here.
    if (!leParametros() || cancelado())
        return;
    // the NFC-e folder is read while the server works for the notes
    nfce.adianta({run.Ptipo_busca, run.Ppref_suf, run.Ptipo_pasta, run.Ppasta_busca}, parametros.inicio, parametros.fim,
                 geracao::GemeoSped::Fiscal, run.p_Cnpj);
    adiantaNotas();
    // The reads below add to the FECP totals, so sums from an earlier run must be gone before the
    // first document.
    run.pDebitos = run.pCreditos = run.pFecpCreditos = run.pFecpDebitos = Money();
    etapa(QStringLiteral("Lendo Contas"));
    if (leituraContas() != Lido::Ok)
        return para({{QStringLiteral("Não foi possível acessar o Banco de Dados das Contas Contábeis Sped "
                                     "Contribuições"),
                      QStringLiteral("Contas")},
                     {QStringLiteral("Procedimento Abortado"), QStringLiteral("Contas")}});
    // The chain stops at the first false, so the later reads are not run after a stop.
    if (!leParticipantes() || !leNaoCadastrados() || !leProdutos() || !avisaNaoCadastrados())
        return;
    if (inventario.opcao > 0)
    {
        etapa(QStringLiteral("Gerando Registro de Inventário H010 K200 ") + QString::number(run.pnRegsInv));
        if (leituraInventario() != Lido::Ok)
            return para({{QStringLiteral("Problemas ao Gerar Inventário, tente novamente, por gentileza"),
                          QStringLiteral("INV")}});
    }
    if (!leConta() || cancelado())
        return;
    // Must be set before any document is taken, since the notes reader and the NFC-e intake both
    // work through blocos.
    blocos.loja = {AnoToVersao(), loja.razao, loja.estado, loja.inscricao, loja.codIbge, inventario.motivo};
    // beside the file: a temporary folder in memory would hold the month again
    blocos.preparaDocumentos(documentosEmMemoria, sped::pastaSped());
    // A month without items in the database skips only this read; cancelled notes and NFC-e files
    // are still taken and the file is still made.
    if (run.pnRegs != 0)
    {
        etapa(QStringLiteral("Processando o Registro C100, C170, C190, C195 : ") + QString::number(run.pnRegs));
        // the run's other reads are done: the folder is read on while the server sorts the notes
        nfce.aguardaServidor();
        if (leituraNotas() != Lido::Ok)
            return para({{QStringLiteral("Problemas na Leitura/Geração Registro C100 C170, não podemos continuar"),
                          QStringLiteral("C100")}});
    }
    if (!leCanceladas(entradaNfce()))
    {
        leituras().termina();
        return;
    }
    etapa(QStringLiteral("Processando o Registro C100, C170, C190, C195 XML NFCe Emitidas"));
    // The cancelled notes were the last of the run's reads, so the transaction ends here instead
    // of staying open through the folder scan.
    leituras().termina();
    if (cancelado())
        return;
    // The scan has already told which file stopped it; the notes taken so far are dropped and
    // nothing is written.
    if (!varreNfce())
    {
        DOVaSPEDFiscal1.LimpaRegistros();
        return;
    }
    if (cancelado())
        return;
    blocos.status = [this](const QString &t) { etapa(t); };
    blocos.Gera_BlocoB();
    etapa(QStringLiteral("Gerando Bloco 0"));
    blocos.Gera_Bloco0();
    // Only one of the two builds block D, depending on whether the run gathered any D500 entries.
    if (!blocos.Reg_D500.isEmpty())
        blocos.Gera_Bloco_D500();
    else
        blocos.Gera_BlocoD();
    blocos.Gera_BlocoG();
    if (!run.Reg_0200.isEmpty())
    {
        etapa(QStringLiteral("Gerando Bloco H, Inventário"));
        blocos.Gera_BlocoH();
        etapa(QStringLiteral("Gerando Bloco K, Inventário"));
        blocos.Gera_BlocoK();
    }
    else
    {
        // Without stock, blocks H and K still get their opening registers, marked as having no
        // data.
        DOVaSPEDFiscal1.Bloco_H().RegistroH001New()->IND_MOV = efd::imSemDados;
        DOVaSPEDFiscal1.Bloco_K().RegistroK001New()->IND_MOV = efd::imSemDados;
    }
    // Comes after the last document because the balance and totals are passed as they stand at
    // this moment.
    blocos.Gera_Bloco_E(run.pDebitos - run.pCreditos, run.pDebitos, run.pCreditos, run.pFecpDebitos);
    etapa(QStringLiteral("Gerando Bloco E, Bloco 1 e demais Blocos"));
    blocos.Gera_Bloco1();
    geraArquivo();
}

void GeracaoSpedFiscal::faltasDeCadastro(QStringList &faltas)
{
    GeracaoSped::faltasDeCadastro(faltas);
    // the file is of profile A, where the inventory's account is required
    if (!run.Reg_0200.isEmpty() && run.merc.cc.trimmed().isEmpty())
        faltas << QStringLiteral("Contas Sped: a conta contábil das mercadorias está vazia (registro H010, campo "
                                 "COD_CTA, obrigatório nos perfis A e B). Informe-a no programa Contas Sped de "
                                 "Contribuições.");
}

void GeracaoSpedFiscal::geraArquivo()
{
    const Money saldo = run.pDebitos - run.pCreditos;
    gravaArquivo(
        DOVaSPEDFiscal1, [this] { DOVaSPEDFiscal1.SaveFileTXT(); }, QStringLiteral("SpedFiscal_"),
        QStringLiteral("Gerando Sped em Disco"));
    // Debits of 1000 and credits of 1200 give -200, told as a balance to carry forward of 200; the
    // label carries the sign, so the amount is shown positive. A zero balance is told as tax to
    // pay.
    const bool negativo = saldo < Money();
    const QString texto =
        (negativo ? QStringLiteral("ATENÇÃO: Saldo a Transportar ") : QStringLiteral("Imposto a Recolher ")) +
        br::formatFloat(QStringLiteral("###,###,##0.00"), negativo ? -saldo : saldo);
    etapa(texto);
    avisa(texto, QStringLiteral("Sped"));
    // Set last, so an exception while writing the file leaves the result without this mark.
    m_resultado.gerado = true;
}
} // namespace sped::execucao
