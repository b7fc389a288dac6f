/*
 * Builds one store's month as the EFD-Contribuições text file, from the database and the NFC-e
 * folder. executa wraps corre, which reads the parameters, accounts, participants and products
 * first, then the notes, the cancelled documents and the folder, and writes the file last. A
 * consulta method builds a statement, and le runs it together with the tratamento that copies the
 * rows into run or blocos. run, blocos and DOVaSPEDPisCofins1 are shared by all these steps, so
 * limpa empties them between runs. Block C leaves for temporary lines during the reads, while the
 * other blocks are built once both sources are finished.
 */
#include "sped/execucao/GeracaoSpedPis.h"

#include "platform/sys/BrFormat.h"
#include "sped/execucao/comum/dados/ContasSql.h"
#include "sped/execucao/comum/dados/NotasSql.h"
#include "sped/execucao/pis/LeituraNotasPis.h"
#include "sped/txt/SpedPasta.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

namespace sped::execucao
{
using geracao::ContaSped;
using geracao::ExecucaoPis;

namespace
{
// The accounts table: kind, the run's field, its level column, its name.
struct TipoConta
{
    // Suffix of the result columns: "merc" is read from cc_merc and pp_merc.
    const char *tipo;
    // Pointer to the member of run that takes the account, so one loop can fill every field of the
    // table.
    ContaSped ExecucaoPis::*campo;
    // Spelled out in full because it cannot be derived from tipo: "prodaca" has nvprodac and
    // "outrins" has nvoutro.
    const char *nivel;
    // Kept as UTF-8 bytes; names with accents need the fromUtf8 in tratamentoContas to come out
    // right.
    const char *nome;
};
// The rows are handed to Grava_0500 in this order, so moving one changes the order in which the
// accounts are recorded.
const TipoConta TiposConta[] = {
    {"merc", &ExecucaoPis::merc, "nvmerc", "Mercadoria Revenda"},
    {"matpr", &ExecucaoPis::matpr, "nvmatpr", "Materia Prima"},
    {"embal", &ExecucaoPis::embal, "nvembal", "Embalagem"},
    {"proces", &ExecucaoPis::proces, "nvproces", "Produtos em Processo"},
    {"prodaca", &ExecucaoPis::prodaca, "nvprodac", "Produto Acabado"},
    {"subprod", &ExecucaoPis::subprod, "nvsubpro", "Sub Produto"},
    {"prodint", &ExecucaoPis::prodint, "nvprodin", "Produto Intermediário"},
    {"consumo", &ExecucaoPis::consumo, "nvconsum", "Uso e Consumo"},
    {"ativo", &ExecucaoPis::ativo, "nvativo", "Ativo Imobilizado"},
    {"serv", &ExecucaoPis::serv, "nvserv", "Servicos"},
    {"outrins", &ExecucaoPis::outrins, "nvoutro", "Outros Insumos"},
    {"luz", &ExecucaoPis::luz, "nvluz", "Energia Eletrica"},
    {"comu", &ExecucaoPis::comu, "nvcomu", "Telecomunicacoes/Dados"},
    {"tele", &ExecucaoPis::tele, "nvtele", "Telefonia"},
    {"gas", &ExecucaoPis::gas, "nvgas", "Consumo de Gas"},
    {"agua", &ExecucaoPis::agua, "nvagua", "Consumo de Agua"},
    {"alug", &ExecucaoPis::alug, "nvalug", "Despesa c/Aluguel"},
    {"servi", &ExecucaoPis::servi, "nvservi", "Despesas Serviços Terceiros"},
    {"comp", &ExecucaoPis::comp, "nvcomp", "Compras Mercadorias p/Revenda"},
};
} // namespace

const QStringList GeracaoSpedPis::Anos = {QStringLiteral("2021 : Versão 006"), QStringLiteral("2022 : Versão 006"),
                                          QStringLiteral("2023: Versão 006"),  QStringLiteral("2024: Versão 006"),
                                          QStringLiteral("2025: Versão 006"),  QStringLiteral("2026: Versão 006")};

// The model is a member of this class and does not exist yet while the base constructor runs, so
// it is handed over here in the body.
GeracaoSpedPis::GeracaoSpedPis(ContextoSped &contexto, Acompanhamento *acompanhamento)
    : GeracaoSped(contexto, acompanhamento)
{
    configura(DOVaSPEDPisCofins1);
}

QString GeracaoSpedPis::versaoDoAno(const QString &item) const
{
    return depoisDosDoisPontos(item, 10);
}

GeracaoSped::Consulta GeracaoSpedPis::consultaContas()
{
    return {Leitura::Contas, QStringLiteral("Contas"), geracao::SqlContas, {}};
}

// The statement is shared with the EFD ICMS/IPI run and varies by the GemeoSped value; the period
// goes in as bound values, not as text.
GeracaoSped::Consulta GeracaoSpedPis::consultaNotas()
{
    return {Leitura::Notas, QStringLiteral("C100"), geracao::sqlNotas(geracao::GemeoSped::Contribuicoes), periodo()};
}

GeracaoSped::Lido GeracaoSpedPis::leituraContas()
{
    return le(consultaContas(), [this] { return tratamentoContas(); });
}

GeracaoSped::Lido GeracaoSpedPis::leituraNotas()
{
    return le(consultaNotas(), [this] { return tratamentoC100(); });
}

// Reads one row that holds every account kind in its own columns, which is why the loop runs over
// the table and never advances the query. The counter and the 0500 list are reset first, so
// reading again does not add the accounts twice. For "luz" the row gives cc_luz, pp_luz and nvluz.
GeracaoSped::Lido GeracaoSpedPis::tratamentoContas()
{
    auto &q = leituras();
    run.I500 = 0;
    run.Reg_0500.clear();
    for (const TipoConta &t : TiposConta)
    {
        ContaSped &c = run.*t.campo;
        c.cc = q.texto(QStringLiteral("cc_") + QLatin1StringView(t.tipo));
        c.pp = q.texto(QStringLiteral("pp_") + QLatin1StringView(t.tipo));
        c.nv = q.texto(QLatin1StringView(t.nivel));
        run.Grava_0500(c.cc, c.pp, QStringLiteral("02"), QStringLiteral("A"), c.nv, QString::fromUtf8(t.nome));
    }
    return Lido::Ok;
}

// Hands the open query to a local reader that fills run and blocos, with its messages, progress
// and log lines routed to this run. A false from the reader becomes Nada, which corre treats like
// a failure for the notes.
GeracaoSped::Lido GeracaoSpedPis::tratamentoC100()
{
    run.fecpPadrao = contexto().taxas().fecp;
    geracao::LeituraNotasPis leitor(run, blocos);
    leitor.mensagem = [this](const QString &texto, const QString &titulo) { avisa(texto, titulo); };
    leitor.progresso = [this](int p) { acompanhamento().progresso(p); };
    leitor.registra = [this](const QString &t) { acompanhamento().registra(t); };
    try
    {
        return leitor.executa(leituras()) ? Lido::Ok : Lido::Nada;
    }
    catch (...)
    {
        // The reader dies when this scope is left, so the note it had reached is saved before the
        // exception goes on.
        m_notaEmLeitura = leitor.notaAtual;
        throw;
    }
}

namespace
{
// The entry items of the products each returned item of the month gave back (exit notes of purpose 4 or of a
// purchase-return CFOP): of the notes the return references by key, or, when it references none, of its
// recipient's notes to the store up to the return's reception; the latest first.
const QString SqlDevolucoes = QStringLiteral(
    "SELECT n.cnpj, n.nota, n.serie, i.sequencia, e.modelo AS e_modelo, "
    "coalesce(nullif(btrim(ei.cst), ''), btrim(ei.csosn)) AS e_cst, ei.cfop AS e_cfop, ei.cstpis AS e_cstpis, "
    "coalesce(ei.qtd_entrada, 0) AS e_qtd, coalesce(ei.vbcpis, 0) AS e_vbcpis, coalesce(ei.ppis, 0) AS e_ppis, "
    "coalesce(ei.vbccofins, 0) AS e_vbccofins, coalesce(ei.pcofins, 0) AS e_pcofins "
    "FROM public.nota n JOIN public.nota_items i ON n.id_nf = substr(i.id_nfi, 1, 26) "
    "LEFT JOIN %1 d ON d.chave = n.chave_nfe "
    "JOIN public.nota e ON e.loja = n.loja AND coalesce(e.tpnf, '0') = '0' AND CASE WHEN btrim(coalesce(n.refnfe, "
    "'')) <> '' THEN e.chave_nfe = ANY (string_to_array(btrim(n.refnfe), ' ')) ELSE e.cnpj = "
    "chave_parceiro(d.cnpj_dest) AND e.recebimento <= n.recebimento END "
    "JOIN public.nota_items ei ON e.id_nf = substr(ei.id_nfi, 1, 26) AND ei.id_prod = i.id_prod "
    "WHERE %2 AND n.tpnf = '1' AND (btrim(coalesce(n.finfnfe, '')) = '4' OR i.cfop ~ "
    "'^[567](201|202|208|209|210|410|411|412|413|503|553|556|660|661|662)$') "
    "ORDER BY n.id_nf, i.sequencia, e.recebimento DESC, e.id_nf DESC, ei.id_nfi");
} // namespace

// Both placeholders are filled by a single arg call, so a percent sign followed by a digit inside
// the first text is not taken for the second placeholder.
GeracaoSped::Consulta GeracaoSpedPis::consultaDevolucoes()
{
    return {Leitura::Devolucoes, QStringLiteral("Devoluções"), SqlDevolucoes.arg(geracao::Destinatarios,
                                                                                 geracao::FiltroNotas),
            periodo(), true};
}

// Collects the entry items while the query is open and hands them to blocos in one go afterwards.
// Nada also reaches estornaDevolucoes, so returns that match no entry are still dealt with; only a
// failed read skips it.
GeracaoSped::Lido GeracaoSpedPis::leituraDevolucoes()
{
    QList<geracao::ItemEntrada> entradas;
    const Lido lido = le(consultaDevolucoes(),
                         [&]
                         {
                             auto &q = leituras();
                             for (; !q.eof(); q.proxima())
                             {
                                 geracao::ItemEntrada e;
                                 // The key joins the return's cnpj, number and series with no
                                 // separator. Together with the sequence it marks the returned
                                 // item, and several rows may share it, one for each entry item
                                 // found; the e_ columns belong to that entry.
                                 e.chaveDevolucao = q.texto("cnpj") + q.texto("nota") + q.texto("serie");
                                 e.itemDevolucao = q.texto("sequencia");
                                 e.modelo = q.texto("e_modelo");
                                 e.cst = q.texto("e_cst");
                                 e.cfop = q.texto("e_cfop");
                                 e.cstPis = q.texto("e_cstpis");
                                 e.QTD = q.dinheiro("e_qtd");
                                 e.VL_BC_PIS = q.dinheiro("e_vbcpis");
                                 e.ALIQ_PIS = q.dinheiro("e_ppis");
                                 e.VL_BC_COFINS = q.dinheiro("e_vbccofins");
                                 e.ALIQ_COFINS = q.dinheiro("e_pcofins");
                                 entradas.append(std::move(e));
                             }
                             return Lido::Ok;
                         });
    if (lido == Lido::Ok || lido == Lido::Nada)
        blocos.estornaDevolucoes(entradas);
    return lido;
}

// The user gets a general notice, while the file's name and the error text go to the error record.
void GeracaoSpedPis::falhaNfce(const QString &lArquivo, const QString &texto)
{
    avisa(QStringLiteral("Erro ao Ler XML, avise ao Suporte"), QStringLiteral("Sped"));
    contexto().gravaErro(QStringLiteral("Erro GeraSpedPis TransfDadosNFCe, ") + lArquivo, texto);
}

// The callbacks through which the NFC-e intake drives block C. They capture this object, so the
// returned value must not outlive it. corre asks for it twice, for the cancelled documents and
// then for the folder.
GeracaoSped::EntradaNfce GeracaoSpedPis::entradaNfce()
{
    return {.gemeo = geracao::GemeoSped::Contribuicoes,
            .limpa = [this] { blocos.Reg_C175.clear(); },
            .cancelada =
                [this]
            {
                // The block is built from the collected documents before they are dropped, and
                // they are dropped so that the next note's Gera_BlocoC does not meet them again.
                blocos.Gera_BlocoC();
                run.Reg_C100.clear();
                blocos.descarregaC();
            },
            // each note with its own items and summaries
            .nota =
                [this](const geracao::NotaNfce &)
            {
                // The summaries have to be grouped before the block that carries them is built.
                blocos.agrupaC175();
                blocos.Gera_BlocoC();
            },
            .depois = [this] { blocos.descarregaC(); },
            .falha = [this](const QString &a, const QString &texto) { falhaNfce(a, texto); }};
}

// Block C goes to the file's temporary lines as its documents are read, so the lines take the file's period and
// layout version now; the file writing sets both again to the same values.
void GeracaoSpedPis::adiantaBlocoC()
{
    // A date that does not parse becomes a null QDate here instead of raising an error.
    DOVaSPEDPisCofins1.SetDT_INI(br::parseDate(run.pDt_Ini).value_or(QDate()));
    DOVaSPEDPisCofins1.SetDT_FIN(br::parseDate(run.pDt_Fim).value_or(QDate()));
    DOVaSPEDPisCofins1.Bloco_0().Registro0000New()->COD_VER = epc::StrToCodVer(run.pVersao);
    // beside the file: a temporary folder in memory would hold the month again
    DOVaSPEDPisCofins1.PastaAdiantado = sped::pastaSped();
}

QStringList GeracaoSpedPis::consultas()
{
    QStringList out;
    for (const Consulta &c :
         {consultaParametros(), consultaContador(), consultaLoja(), consultaContas(), consultaParticipantes(),
          consultaNaoCadastrados(), consultaProdutos(), consultaConta(), consultaNotas()})
    {
        QString sql = c.sql;
        for (const auto &[nome, valor] : c.binds)
        {
            // Integers are written bare and everything else as a quoted literal with inner quotes
            // doubled: D'Avila becomes 'D''Avila'.
            const QString literal =
                valor.typeId() == QMetaType::Int
                    ? valor.toString()
                    : QStringLiteral("'") + valor.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
            // The lookbehind leaves casts alone and the word boundary protects longer names: for a
            // bind named dt, neither ::dt nor :dt2 is touched.
            sql.replace(QRegularExpression(QStringLiteral("(?<!:):") + nome + QStringLiteral("\\b")), literal);
        }
        out << sql;
    }
    return out;
}

void GeracaoSpedPis::limpa()
{
    // geraArquivo reports both balances at the end, so an amount left from an earlier run must not
    // remain.
    run.pSaldoPis = Money();
    run.pSaldoCofins = Money();
    run.limpaRegistros();
    run.IC010 = 0; // each run's file gets its own C010
    blocos.limpa();
    DOVaSPEDPisCofins1.LimpaRegistros(); // what a stopped run filled never reaches this one
}

bool GeracaoSpedPis::confere()
{
    return conferePrevia(QStringLiteral("Dados Lojas"));
}

// corre may return early, finish or throw a standard exception; termina runs in all three cases
// before the result is returned.
Resultado GeracaoSpedPis::executa()
{
    m_resultado.ocorrencias.clear();
    // The block C lines written ahead are kept in this folder too, so it has to exist before corre
    // starts.
    QDir().mkpath(sped::pastaSped());
    try
    {
        corre();
    }
    catch (const std::exception &e)
    {
        DOVaSPEDPisCofins1.LimpaRegistros(); // a half-filled model never reaches the next run
        falhou(e);
    }
    termina();
    return m_resultado;
}

// The whole run in order. Writing the file is the last call, so every early return, whether from a
// failed step or a cancellation, ends without a file.
void GeracaoSpedPis::corre()
{
    if (!leParametros() || cancelado())
        return;
    // the NFC-e folder is read while the server works for the notes
    nfce.adianta({run.Ptipo_busca, run.Ppref_suf, run.Ptipo_pasta, run.Ppasta_busca}, parametros.inicio, parametros.fim,
                 geracao::GemeoSped::Contribuicoes, run.p_Cnpj);
    // The fetch size is set before the notes query is sent ahead, and once more right before the
    // notes are read, as other reads lie in between.
    leituras().setLinhasPorViagem(LinhasNotasPorViagem);
    adiantaNotas();
    const QString versao = parametros.versao;
    const int v = versao.indexOf(QStringLiteral("Versão "));
    // "Versão " is seven characters long, so v + 7 is where the number starts: "Versão 006" gives
    // v = 0 and "006". Without that word the version stays empty.
    run.pVersao = v < 0 ? QString() : versao.mid(v + 7, 3);
    acompanhamento().lendoMes();
    etapa(QStringLiteral("Gerando Contas Contábeis Sped"));
    // Nada stops the run here as well: without the accounts row nothing further is generated.
    if (leituraContas() != Lido::Ok)
        return para({{QStringLiteral("Não foi possível acessar o Banco de Dados das Contas Contábeis Sped "
                                     "Contribuições"),
                      QStringLiteral("Contas")},
                     {QStringLiteral("Procedimento Abortado"), QStringLiteral("Contas")}});
    // The chain stops at the first step that returns false, so the order of the calls is also the
    // order of the reads.
    if (!leParticipantes() || !leNaoCadastrados() || !leProdutos() || !avisaNaoCadastrados() || !leConta() ||
        cancelado())
        return;
    adiantaBlocoC();
    // A month without notes skips only this part; the cancelled documents and the NFC-e folder are
    // still processed.
    if (run.pnRegs != 0)
    {
        etapa(QStringLiteral("Processando o Registro C100, C170, C190, C195 : ") + QString::number(run.pnRegs));
        leituras().setLinhasPorViagem(LinhasNotasPorViagem);
        // the run's other reads are done: the folder is read on while the server sorts the notes
        nfce.aguardaServidor();
        if (leituraNotas() != Lido::Ok)
            return para({{QStringLiteral("Problemas na Leitura/Geração Registro C100 C170, não podemos continuar"),
                          QStringLiteral("C100")}});
        // only a month with returns of goods bought reads their entries
        if (!blocos.devolvidos.isEmpty() && leituraDevolucoes() == Lido::Falhou)
            return;
    }
    // The last database read. The reads are ended on both paths, before the folder's files are
    // worked through.
    if (!leCanceladas(entradaNfce()))
    {
        leituras().termina();
        return;
    }
    etapa(QStringLiteral("Processando o Registro C100, C170, C190, C195 XML NFCe Emitidas"));
    leituras().termina();
    if (cancelado())
        return;
    // Some notes may already be in the model when a file stops the intake, so it is emptied before
    // leaving.
    if (!varrePastaNfce(nfce, entradaNfce()))
    {
        DOVaSPEDPisCofins1.LimpaRegistros();
        return;
    }
    if (cancelado())
        return;
    // The store's data and the status callback are put in place before the first block that is
    // built from here on.
    blocos.loja = {loja.razao, loja.estado, loja.codIbge, loja.inscricao, parametros.inicio};
    blocos.status = [this](const QString &t) { etapa(t); };
    blocos.Gera_Bloco_0();
    // blocks without collected documents are opened without data
    if (!blocos.Reg_A100.isEmpty())
        blocos.Gera_Bloco_A();
    else
        DOVaSPEDPisCofins1.Bloco_A().RegistroA001New()->IND_MOV = epc::imSemDados;
    if (!blocos.Reg_D500.isEmpty())
        blocos.Gera_Bloco_D500();
    else
        DOVaSPEDPisCofins1.Bloco_D().RegistroD001New()->IND_MOV = epc::imSemDados;
    if (!blocos.Reg_F100.isEmpty())
        blocos.Gera_Bloco_F100();
    else
        DOVaSPEDPisCofins1.Bloco_F().RegistroF001New()->IND_MOV = epc::imSemDados;
    // Block M holds the assessment of PIS and Cofins, so it comes after the blocks that carry the
    // documents.
    blocos.Gera_Bloco_M();
    geraArquivo();
}

// Saves the model and then reports each balance, passing balanco one label for tax to pay and one
// for credit to carry over.
void GeracaoSpedPis::geraArquivo()
{
    gravaArquivo(
        DOVaSPEDPisCofins1, [this] { DOVaSPEDPisCofins1.SaveFileTXT(); }, QStringLiteral("SpedPisCofins_"));
    balanco(run.pSaldoPis, QStringLiteral("Imposto Pis a Recolher "),
            QStringLiteral("ATENÇÃO: Saldo PIS a Transportar "));
    balanco(run.pSaldoCofins, QStringLiteral("Imposto Cofins a Recolher "),
            QStringLiteral("ATENÇÃO: Saldo COFINS a Transportar "));
    if (run.pSaldoPis < Money())
        avisa(QStringLiteral("ATENÇÃO: Crédito a Transportar "), QStringLiteral("Sped"));
    // Set last, so an exception while saving never leaves this run marked as generated.
    m_resultado.gerado = true;
}
} // namespace sped::execucao
