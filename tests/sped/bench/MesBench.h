#pragma once

// The generated month of store 01 that the SPED month benchmarks run: received notes of many items in the database,
// issued NFC-e files in a folder, the window timed from its run to the file on disk.

// The window's header uses its buttons inline.
#include <QPushButton>

#include "core/VarGlobais.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"
#include "sped/txt/SpedPasta.h"
#include "support/DataModuloDb.h"
#include "support/Bench.h"
#include "support/Piso.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace bench
{
inline void executa(TDataModulo1 &dm, const QString &sql)
{
    dm.Conecta();
    for (const QString &s : sql.split(u';', Qt::SkipEmptyParts))
    {
        db::DbQuery q(&dm.FDConnection1);
        q.setSql(s);
        q.ExecSQL();
    }
}

// One NFC-e of the store with `itens` items of 10.00 at 18 %, number n of series 1, March 2025.
inline QByteArray nfce(int n, int itens)
{
    // a numeric code the authority takes: never the note's number, no run of digits
    const QString codigo = QStringLiteral("%1").arg((qint64(n) * 7919 + 30194827) % 100000000, 8, 10, QLatin1Char('0'));
    const QString base =
        QStringLiteral("3525031234567800019565001%1").arg(n, 9, 10, QLatin1Char('0')) + "1" + codigo;
    int soma = 0, peso = 2;
    for (int i = base.size() - 1; i >= 0; --i)
    {
        soma += base[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    const QString chave = base + QString::number(dv);
    QString det;
    for (int i = 1; i <= itens; ++i)
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO</xProd><NCM>19059090"
                   "</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd>"
                   "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>10.00</vUnTrib><indTot>1"
                   "</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.00</vBC>"
                   "<pICMS>18.0000</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.6500</pPIS>"
                   "<vPIS>0.17</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>10.00</vBC><pCOFINS>7.6000"
                   "</pCOFINS><vCOFINS>0.76</vCOFINS></COFINSAliq></COFINS></imposto></det>")
                   .arg(i)
                   .arg(1 + (n * 7 + i) % 2000);
    const QString total = QString::number(itens * 10) + ".00";
    const QString icms = QString::number(itens * 1.8, 'f', 2);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe "
               "Id=\"NFe%1\" versao=\"4.00\"><ide><cUF>35</cUF><cNF>%8</cNF><natOp>VENDA</natOp><mod>65</mod>"
               "<serie>1</serie><nNF>%2</nNF><dhEmi>2025-03-%3T14:30:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
               "<cMunFG>3550308</cMunFG><tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>%4</cDV><tpAmb>2</tpAmb><finNFe>1"
               "</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>PDV</verProc></ide>"
               "<emit><CNPJ>12345678000195</CNPJ><xNome>LOJA MODELO LTDA</xNome><enderEmit><xLgr>RUA A</xLgr><nro>10"
               "</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000"
               "</CEP><cPais>1058</cPais></enderEmit><IE>110042490114</IE><CRT>3</CRT></emit>%5<total><ICMSTot><vBC>"
               "%6</vBC><vICMS>%7</vICMS><vProd>%6</vProd><vNF>%6</vNF></ICMSTot></total><transp><modFrete>9</modFrete>"
               "</transp></infNFe></NFe>")
        .arg(chave)
        .arg(n)
        .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
        .arg(dv)
        .arg(det, total, icms, codigo)
        .toUtf8();
}

// Writes `arquivos` NFC-e files of 4 items into `pasta` and loads the month (`notas` received notes of `itens`
// items) into the database; answers false when a file cannot be written.
inline bool carregaMes(TDataModulo1 &dm, const QString &pasta, int notas, int itens, int arquivos)
{
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA MODELO | SP | x")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA MODELO")};
    dm.sessao().qtLojas = 1;
    dm.sessao().idPerfil = QStringLiteral("8416");
    for (int n = 1; n <= arquivos; ++n)
    {
        QFile f(pasta + QStringLiteral("/35%1.xml").arg(n, 9, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(nfce(n, 4));
    }
    QElapsedTimer carga;
    carga.start();
    executa(dm, QStringLiteral(
                    "UPDATE lojas SET cnpj = '12345678000195', inscricao = '110042490114', razao_soc = 'LOJA MODELO "
                    "LTDA', endereco = 'RUA A', numero = '10', bairro = 'CENTRO', cidade = 'SAO PAULO', uf = 'SP', "
                    "cep = '01001000', cod_uf = '35', cod_mun = '50308', regime = '3' WHERE id_loja = 1;"
                    "INSERT INTO contador (id, cnpj_cpf, tipo_id, nome, crc, cep, cod_uf, cod_mun, fones, email) VALUES (1, "
                    "'123.456.789-09', 1, 'JOSE CONTADOR', '1SP123456', '01001000', '35', '50308', '1133334444', "
                    "'contador@example.com');"
                    "DELETE FROM param_nfce; INSERT INTO param_nfce (id_param, tipo_busca, pref_suf, tipo_pasta, pasta_busca) VALUES (1, 0, 35, "
                    "0, '%1');"
                    "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) "
                    "VALUES (7, 'TRIBUTADO 18', 18, '00', 0, 0, 1);"
                    // 200 suppliers 11.222.333/0001 to /0200 with their check digits
                    "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, "
                    "cod_mun, tipo_id) SELECT d2.b || (CASE WHEN d2.s % 11 < 2 THEN 0 ELSE 11 - d2.s % 11 END), "
                    "'ISENTO', 'FORNECEDOR ' || g, 'AV B', '1', 'SP', '35', '50308', 'J' FROM generate_series(1, 200) g, "
                    "LATERAL (SELECT x.b || (CASE WHEN sum(substr(x.b, i, 1)::int * (CASE WHEN i <= 4 THEN 6 - i ELSE "
                    "14 - i END)) % 11 < 2 THEN 0 ELSE 11 - sum(substr(x.b, i, 1)::int * (CASE WHEN i <= 4 THEN 6 - i "
                    "ELSE 14 - i END)) % 11 END) AS b FROM (SELECT lpad((112223330000 + g)::text, 12, '0') AS b) x, "
                    "generate_series(1, 12) i GROUP BY x.b) d1, "
                    "LATERAL (SELECT d1.b, sum(substr(d1.b, i, 1)::int * (CASE WHEN i <= 5 THEN 7 - i ELSE 15 - i END)) "
                    "AS s FROM generate_series(1, 13) i) d2;"
                    "INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, "
                    "cst_piscofins, perfil_fiscal) SELECT g, 'PRODUTO ' || g, '19059090', '', 0, 0, 0, 7 FROM "
                    "generate_series(1, 2000) g;"
                    "INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, vltotal, "
                    "vlprod, frete, desconto, seguro, base_icms, vl_icms, base_st, vl_st, ipi, pis, cofins, tipo_lanc, "
                    "tipo_nf, inf_adic, encargos, chave_nfe) SELECT f || lpad(g::text, 9, '0') || '001', '0', '01', f, "
                    "lpad(g::text, 9, '0'), '001', '55', '2503' || lpad((1 + g % 28)::text, 2, '0'), '2503' || "
                    "lpad((1 + g % 28)::text, 2, '0'), %3 * 10, %3 * 10, 0, 0, 0, %3 * 10, %3 * 1.8, 0, 0, 0, 0, 0, "
                    "'N', 'N', '', 0, k.b || (CASE WHEN k.s % 11 < 2 THEN 0 ELSE 11 - k.s % 11 END) FROM "
                    "(SELECT g, c.id_cnpj AS f FROM generate_series(1, %2) g JOIN fornecclientes c ON c.razaosocial "
                    "= 'FORNECEDOR ' || (1 + g % 200)) s, "
                    // each note's access key as its supplier issued it: March 2025, model 55, series 1, its number
                    "LATERAL (SELECT x.b, sum(substr(x.b, i, 1)::int * (2 + (43 - i) % 8)) AS s FROM (SELECT '352503' "
                    "|| s.f || '55001' || lpad(s.g::text, 9, '0') || '1' || lpad((s.g * 7919 % 99999999)::text, 8, "
                    "'0') AS b) x, generate_series(1, 43) i GROUP BY x.b) k;"
                    "INSERT INTO nota_items (id_nfi, loja, cnpj, nota, serie, sequencia, recebimento, id_prod, "
                    "qtd_entrada, custunit, vprod, origem, cst, csosn, cfop, vbc, picms, vicms, redbc, vbcst, picmsst, "
                    "vicmsst, cstipi, vbcipi, pipi, vipi, cstpis, cbenef, predbcst, fecpicms, pfecp, vbcpis, ppis, "
                    "vpis, vbccofins, pcofins, vcofins) SELECT n.id_nf || "
                    "lpad(s::text, 3, '0'), '01', n.cnpj, n.nota, '001', lpad(s::text, 3, '0'), n.recebimento, 1 + "
                    "(n.nota::int * 13 + s) % 2000, 1, 10, 10, '0', CASE WHEN s % 3 = 0 THEN '60' ELSE '00' END, '', "
                    "CASE WHEN s % 3 = 0 THEN '5405' ELSE '5102' END, 10, 18, 1.8, 0, 0, 0, 0, '99', 0, 0, 0, '01', '', "
                    "0, 0, 0, 10, 1.65, 0.17, 10, 7.6, 0.76 FROM nota n, generate_series(1, %3) s;"
                    // as a month's tables stand at its end, long since vacuumed: the rows' commit marks set and the
                    // pages known visible, so no run is the first reader that sets them
                    "VACUUM (ANALYZE) nota; VACUUM (ANALYZE) nota_items; VACUUM (ANALYZE) produtos; "
                    "VACUUM (ANALYZE) fornecclientes")
                    .arg(pasta)
                    .arg(notas)
                    .arg(itens));
    std::printf("month loaded: %d notes x %d items in the database, %d NFC-e files (%lld ms)\n", notas, itens,
                arquivos, qint64(carga.elapsed()));
    return true;
}

// Runs the window on store 01, March 2025, and prints the time of each stage (its status lines) and the whole run;
// answers the run's milliseconds.
inline qint64 mede(sped::geracao::TfrmGeraSpedBase &w, ui::ScriptedDialogs &dialogs)
{
    w.show();
    w.cb_Loja->setCurrentIndex(0);
    w.cbMeses->setCurrentIndex(2);
    w.cbAno->setCurrentIndex(4);
    QElapsedTimer relogio;
    QList<std::pair<QString, qint64>> etapas;
    QObject::connect(w.memoTXT->document(), &QTextDocument::contentsChanged, [&] {
        const QString linha = w.memoTXT->document()->lastBlock().text();
        if (etapas.isEmpty() || etapas.last().first != linha)
            etapas.append({linha, relogio.elapsed()});
    });
    dialogs.answerYes();
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); }); // the run's findings, if any
    relogio.start();
    w.Btc3Click();
    const qint64 total = relogio.elapsed();
    for (int i = 0; i < etapas.size(); ++i)
    {
        const qint64 fim = i + 1 < etapas.size() ? etapas[i + 1].second : total;
        std::printf("%8lld ms  %s\n", fim - etapas[i].second, qPrintable(etapas[i].first));
    }
    std::printf("total %lld ms; messages: %s\n", total, qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
    return total;
}

// The floor of a run: the month's notes statement as the run sends it (values written in), taken whole by psql as
// one answer, the rows as plain text to /dev/null, with JIT off as the run sets it. The run's other reads, the
// NFC-e folder and the file are its own work on top. Answers seconds, negative when psql failed.
inline double piso(const QString &database, const QString &notas)
{
    return piso::psql(database, QStringLiteral("SET jit = off;\n\\pset format unaligned\n\\pset tuples_only on\n"
                                               "\\o /dev/null\n") +
                                    notas + QStringLiteral(";\n"));
}

// The other floor: the server's own COPY of the same statement, its rows as COPY's text to /dev/null through psql.
// Answers seconds, negative when psql failed.
inline double pisoCopia(const QString &database, const QString &notas)
{
    return piso::psql(database, QStringLiteral("SET jit = off;\n\\o /dev/null\nCOPY (") + notas +
                                    QStringLiteral(") TO STDOUT;\n"));
}

// The process's peak resident memory so far, in MB.
inline long picoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// What the file must hold: its closing register last, and one C170 per item of the received notes (`c170`, or at
// least that many with `peloMenos`). Answers the fault, empty when the file holds it.
inline QString confereArquivo(const QString &arquivo, qint64 c170, bool peloMenos)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    qint64 itens = 0;
    QByteArray ultima;
    while (!f.atEnd())
    {
        const QByteArray linha = f.readLine();
        if (linha.startsWith("|C170|"))
            ++itens;
        ultima = linha;
    }
    if (!ultima.startsWith("|9999|"))
        return QStringLiteral("the file does not end with register 9999");
    if (peloMenos ? itens < c170 : itens != c170)
        return QStringLiteral("%1 C170 lines for %2 items").arg(itens).arg(c170);
    return {};
}

// One run of the window and its two floors: psql taking the month's notes statement whole (piso) and the server's
// COPY of it (pisoCopia), each run just after the window on the same rows. The COPY alone moves by a third between
// two runs a minute apart (its sort spills to disk), so a run's COPY floor is the mean of the COPY taken just before
// it (the previous run's, none for the first) and the one just after.
struct Rodada
{
    double execucao, inteira, copia;
    double copiaAntes = -1; // the COPY just before the run; negative when there was none
    double pisoCopia() const { return copiaAntes > 0 ? (copiaAntes + copia) / 2 : copia; }
};

inline Rodada mede(double execucao, const QString &database, const QString &notas, double copiaAntes)
{
    Rodada r{execucao, piso(database, notas), pisoCopia(database, notas)};
    r.copiaAntes = copiaAntes;
    return r;
}

inline void imprime(const char *rotulo, const Rodada &r, long pico)
{
    const QString copia = r.copiaAntes > 0 ? QStringLiteral("%1 s before, %2 s after")
                                                 .arg(r.copiaAntes, 0, 'f', 2)
                                                 .arg(r.copia, 0, 'f', 2)
                                           : QStringLiteral("%1 s").arg(r.copia, 0, 'f', 2);
    std::printf("%s: run %.2f s; floors: psql whole %.2f s (ratio %.2f), COPY %s (ratio %.2f); peak %ld MB\n",
                rotulo, r.execucao, r.inteira, r.execucao / r.inteira, qPrintable(copia), r.execucao / r.pisoCopia(),
                pico);
    std::fflush(stdout);
}

// Prints the medians and answers the exit status: 1 when a floor failed or, in a measuring run, when the ratio to
// the server's COPY passes 1.3 or the peak 400 MB.
inline int resumo(const std::vector<Rodada> &rodadas)
{
    std::vector<double> execucoes, inteiras, copias, razoes;
    for (const Rodada &r : rodadas)
    {
        if (r.inteira <= 0 || r.copia <= 0)
            return 1;
        execucoes.push_back(r.execucao);
        inteiras.push_back(r.inteira);
        copias.push_back(r.pisoCopia());
        razoes.push_back(r.execucao / r.pisoCopia());
    }
    const long pico = picoMb();
    const double razao = piso::mediana(razoes);
    imprime(QStringLiteral("median of %1").arg(rodadas.size()).toUtf8().constData(),
            {piso::mediana(execucoes), piso::mediana(inteiras), piso::mediana(copias)}, pico);
    std::printf("ratio to the server's COPY %.2f (ceiling 1.3), peak %ld MB (ceiling 400 MB)\n", razao, pico);
    return acimaDoTeto(razao > 1.3 || pico > 400) ? 1 : 0;
}

using piso::mediana;

// The whole benchmark for the window `Janela`, whose file is `nome` under the SPED folder:
//   [notes-in-db] [items-per-note] [nfce-files] [runs]
// The month is loaded once; each run is timed, its file checked (a C170 per received item, `peloMenos`: at least
// that many) and its two floors taken. The file goes under a folder of the run's own (the program's folder is the
// temporary one), never under the program's own folder.
template <class Janela> int corre(int argc, char **argv, const char *nome, bool peloMenos)
{
    const int notas = curto() ? 200 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 40000;
    const int itens = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
    const int arquivos = curto() ? 50 : argc > 3 ? std::max(0, std::atoi(argv[3])) : 10000;
    const int rodadas = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
    QTemporaryDir casa;
    qputenv("VELQUOR_HOME", casa.path().toUtf8());
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    QWidget raiz;
    QTemporaryDir xmls;
    if (!carregaMes(dm, xmls.path(), notas, itens, arquivos))
        return 1;
    const QString arquivo = sped::pastaSped() + QString::fromUtf8(nome);
    std::vector<Rodada> feitas;
    for (int r = 0; r < rodadas; ++r)
    {
        double segundos = 0;
        QString notasSql;
        {
            ui::ScriptedDialogs dialogs;
            Janela w(&raiz, janelas::meiosDe(dm, nullptr));
            segundos = double(mede(w, dialogs)) / 1000;
            notasSql = w.consultaNotas();
        }
        const QString falha = confereArquivo(arquivo, qint64(notas) * itens, peloMenos);
        const qint64 tamanho = QFileInfo(arquivo).size();
        QFile::remove(arquivo);
        if (!falha.isEmpty())
        {
            std::fprintf(stderr, "%s\n", qPrintable(falha));
            return 1;
        }
        feitas.push_back(mede(segundos, database.name(), notasSql, feitas.empty() ? -1 : feitas.back().copia));
        std::printf("file %lld bytes\n", tamanho);
        imprime("run", feitas.back(), picoMb());
    }
    return resumo(feitas);
}
} // namespace bench
