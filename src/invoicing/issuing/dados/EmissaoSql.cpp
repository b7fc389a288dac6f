#include "invoicing/issuing/dados/EmissaoSql.h"

#include "core/dados/FalhaModulo.h"
#include "core/FuncoesGerais.h"
#include "core/ResultadoDe.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"

#include <QScopeGuard>
#include <QTime>

namespace emissao
{
namespace
{
const QString SqlLojaSerie =
    QStringLiteral("SELECT cnpj, razao_soc, serie_atual FROM public.lojas where id_loja=:loja;");
const QString SqlUltimaReserva = QStringLiteral("SELECT id_loja,num_nfe,serie_nfe FROM public.nfe_lojas where "
                                                "id_loja=:loja And serie_nfe=:serie order by id_nfe desc limit 1;");
// The recipient's registry row locked by the same statement, so its deletion meanwhile finds the note.
const QString SqlReserva =
    QStringLiteral("WITH trava AS (SELECT id_cnpj FROM public.fornecclientes WHERE id_cnpj=:cnpj_dest FOR KEY SHARE) "
                   "INSERT INTO public.nfe_lojas(id_nfe,id_loja,num_nfe,cnpj_loja,cnpj_dest,data_ocor,"
                   "hora_ocor,mensagem,serie_nfe,prot_aut,status) VALUES (:id_nfe,:id_loja,:num_nfe,"
                   ":cnpj_loja,coalesce((SELECT id_cnpj FROM trava),:cnpj_dest),:data_ocor,:hora_ocor,:mensagem,"
                   ":serie_nfe,:prot_aut,:status);");
const QString SqlRetornoComChave = QStringLiteral("UPDATE public.nfe_lojas SET status=:status,mensagem=:mensagem,"
                                                  "chave=:chave,prot_aut=:prot_aut,obs=:obs WHERE id_nfe=:id_nfe;");
const QString SqlRetorno = QStringLiteral("UPDATE public.nfe_lojas SET status=:status,mensagem=:mensagem,"
                                          "obs=:obs WHERE id_nfe=:id_nfe;");
const QString SqlProduto =
    QStringLiteral("SELECT id_produto,descricao,controla_estoq,venda_padrao,tipo_produto,espec_produto,ncm,cest,"
                   "origem,perfil_fiscal,benef_fiscal,cfop,mod_bcst,a.icms,a.red_icms,a.icms_st,a.red_st,"
                   "a.mva,a.fecp,a.nivel,a.cst_piscofins,a.nat_rec,a.cst_30_90,b.venda,b.custunit,c.icms,"
                   "c.cst,c.redbc,c.fecp,c.cred_icms,c.mod_bc,a.cst_ipi,a.ipi,a.mod_bc,d.ean,b.pst_fecp,"
                   "b.predbc_st,b.vl_st_compra,cst_ibs_cbs,class_ibs_cbs,pcbs,pred_cbs,pefet_cbs,pibs_mun,"
                   "pred_ibs_mun,pefet_ibs_mun,pibs_suf,pred_ibs_suf,pefet_ibs_suf,j.pis,d.qtd_emb "
                   "FROM public.produtos a "
                   "INNER JOIN public.prodext b ON a.id_produto = b.id_prod AND b.id_loja = :loja "
                   "LEFT JOIN public.perfil_fiscal c ON a.perfil_fiscal = c.id_perfil_fiscal "
                   "LEFT OUTER JOIN public.ean d ON a.id_produto = d.id_prod "
                   "LEFT JOIN public.ibs_cbs j ON a.id_cbsibs = j.id_ibs_cbs "
                   "WHERE id_produto = :id ORDER BY d.ean DESC LIMIT 1");
const QString SqlCfop = QStringLiteral("SELECT id_cfop, desccfop FROM public.cfop WHERE id_cfop = :cfop");
const QString SqlNcm = QStringLiteral("SELECT id_ncm, descncm FROM public.ncm WHERE id_ncm = :ncm");
const QString SqlLoja = QStringLiteral("SELECT id_loja, cnpj, razao_soc FROM public.lojas where id_loja=:loja;");
const QString SqlNota = QStringLiteral(
    "SELECT id_nfe, id_loja, num_nfe, cnpj_loja, cnpj_dest,b.razaosocial, chave, prot_aut, status, mensagem "
    "FROM public.nfe_lojas left join public.fornecclientes b on b.id_cnpj=cnpj_dest where id_nfe=:id_nfe;");
const QString SqlParcelas = QStringLiteral(
    "SELECT datpag,vlpago,parcela FROM public.parcelas where nota=:nota and serie=:serie and (cnpj=:cnpj or cnpj in "
    "(select cnpj_dest from public.nfe_lojas where id_nfe=:id_nfe)) order by id_parc;");
const QString SqlPastasLoja = QStringLiteral("SELECT cnpj, leitura, gravacao FROM public.lojas WHERE id_loja = :loja");
const QString SqlPastaBusca =
    QStringLiteral("SELECT tipo_busca, pref_suf, tipo_pasta, pasta_busca FROM public.param_nfce LIMIT 1");
const QString SqlCodigosInternos = QStringLiteral("SELECT sel_codigo_001(:tripa) retCodigo;");
const QString SqlLojaCertificado =
    QStringLiteral("SELECT cnpj,inscricao,razao_soc,endereco,numero,complemen,bairro,cidade,uf,cep,fone,cod_uf,cod_mun,"
                   "regime,serie,senhacert,validade,caminho FROM public.lojas WHERE id_loja = :loja;");
const QString SqlConfNFe = QStringLiteral(
    "SELECT ssllib,cryptlib,httplib,caminho,senha,numserie,atualizarxml,exibeerschema,formatoalerta,formaemissao,"
    "modelodf,versaodf,retiraacento,salvar,pathsalvar,pathschemas,ambiente,visualizar,salvarsoap,ajustaraut,"
    "aguardar,tentativas,intervalo,timeout,sssltype,host,porta,user1,pass,salva2,pastamensal,emisspathnfe,"
    "salvapathevento,separarporcnpj,pathnfe,ssl,tipodanfe,logomarca,xmlsignlib FROM public.conf_nfe "
    "ORDER BY tipreg LIMIT 1;");

constexpr int CamposProduto = 50;
constexpr int PrimeiroCampoIbs = 39;

// The shared query, connected, holding the statement and its values.
db::DbQuery &prepara(janelas::Banco &banco, const QString &sql, const janelas::Leituras::Binds &binds)
{
    if (!banco.conexao().connected())
        banco.Conecta();
    db::DbQuery &q = banco.compartilhada();
    q.Close();
    q.clearSql();
    q.setSql(sql);
    for (const auto &[nome, valor] : binds)
        q.ParamByName(nome).setValue(valor);
    return q;
}

// Opens the statement (the module's open, with its pause after a failure, raised as a db::DbError); `le` reads the
// open rows when there is one.
template <typename Le>
void abre(janelas::Banco &banco, janelas::Leituras &leituras, const QString &sql, const janelas::Leituras::Binds &binds,
          Le &&le)
{
    db::DbQuery &q = prepara(banco, sql, binds);
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    modulo::abreCompartilhada(leituras);
    if (!q.Eof())
        le(q);
}

ResultadoBanco executa(janelas::Banco &banco, janelas::Leituras &leituras, const QString &sql,
                       const janelas::Leituras::Binds &binds)
{
    db::DbQuery &q = prepara(banco, sql, binds);
    const ResultadoBanco r = leituras.QueryExecSQL();
    q.Close();
    return r;
}

std::optional<QString> leDescricao(janelas::Banco &banco, janelas::Leituras &leituras, const QString &sql,
                                   const QString &nome, const QString &codigo)
{
    std::optional<QString> descricao;
    abre(banco, leituras, sql, {{nome, codigo}}, [&descricao](db::DbQuery &q) { descricao = q.Fields(1).AsString(); });
    return descricao;
}

// Numbers read as the registry keeps them, with a decimal comma and no trailing zeros.
QString registroProduto(const db::DbQuery &q)
{
    static const QList<int> numericas = {3, 13, 14, 15, 16, 17, 18, 23, 24, 25, 27, 28, 32, 35, 36, 37};
    QString r(u'|');
    for (int i = 0; i < CamposProduto; ++i)
    {
        const db::DbField f = q.Fields(i);
        if (i >= PrimeiroCampoIbs + 1)
            r += contas::texto(f.AsCurrency());
        else if (numericas.contains(i) && !f.IsNull())
            r += contas::texto(f.AsCurrency());
        else
            r += f.AsString();
        r += u'|';
    }
    // After the record: the units packed under the barcode taken, which the item's package quantity starts at.
    const Money emb = q.Fields(CamposProduto).AsCurrency();
    r += (emb > Money() ? contas::texto(emb) : QStringLiteral("1")) + u'|';
    return r;
}
} // namespace

QString lojaSerie(janelas::Banco &banco, janelas::Leituras &leituras, int loja)
{
    const QString dados =
        leituras.Acesso_Sql(SqlLojaSerie, QStringLiteral("LojaSerie"), {{QStringLiteral("loja"), loja}});
    banco.compartilhada().Close();
    return dados;
}

std::optional<Reserva> leUltimaReserva(janelas::Banco &banco, janelas::Leituras &leituras, int loja, int serie)
{
    std::optional<Reserva> reserva;
    abre(banco, leituras, SqlUltimaReserva, {{QStringLiteral("loja"), loja}, {QStringLiteral("serie"), serie}},
         [&reserva](db::DbQuery &q) {
             reserva = Reserva{int(q.Fields(1).AsInteger()), int(q.Fields(2).AsInteger())};
         });
    return reserva;
}

ResultadoBanco reservaNumero(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe, int loja,
                             int nota, int serie, const QString &cnpjLoja, const QString &cnpjDestino)
{
    return executa(banco, leituras, SqlReserva,
                   {{QStringLiteral("id_nfe"), idNfe},
                    {QStringLiteral("id_loja"), loja},
                    {QStringLiteral("num_nfe"), nota},
                    {QStringLiteral("cnpj_loja"), cnpjLoja},
                    {QStringLiteral("cnpj_dest"), cnpjDestino},
                    {QStringLiteral("data_ocor"), TFuncGerais::Dat_Car(relogio::hoje())},
                    {QStringLiteral("hora_ocor"), relogio::hora().toString(QStringLiteral("HH:mm:ss"))},
                    {QStringLiteral("mensagem"), QStringLiteral("Enviando...")},
                    {QStringLiteral("serie_nfe"), serie},
                    {QStringLiteral("prot_aut"), QStringLiteral(" ")},
                    {QStringLiteral("status"), QStringLiteral(" ")}});
}

ResultadoBanco gravaRetorno(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe,
                            const QString &status, const QString &mensagem,
                            const std::optional<std::pair<QString, QString>> &chaveProtocolo, const QString &obs)
{
    janelas::Leituras::Binds binds = {{QStringLiteral("status"), status}, {QStringLiteral("mensagem"), mensagem}};
    if (chaveProtocolo)
        binds +=
            {{QStringLiteral("chave"), chaveProtocolo->first}, {QStringLiteral("prot_aut"), chaveProtocolo->second}};
    binds += {{QStringLiteral("obs"), obs}, {QStringLiteral("id_nfe"), idNfe}};
    return executa(banco, leituras, chaveProtocolo ? SqlRetornoComChave : SqlRetorno, binds);
}

std::optional<QString> leProduto(janelas::Banco &banco, janelas::Leituras &leituras, int loja, qlonglong id)
{
    std::optional<QString> registro;
    abre(banco, leituras, SqlProduto, {{QStringLiteral("loja"), loja}, {QStringLiteral("id"), id}},
         [&registro](db::DbQuery &q) { registro = registroProduto(q); });
    return registro;
}

std::optional<QString> leDescricaoCfop(janelas::Banco &banco, janelas::Leituras &leituras, const QString &cfop)
{
    return leDescricao(banco, leituras, SqlCfop, QStringLiteral("cfop"), cfop);
}

std::optional<QString> leDescricaoNcm(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ncm)
{
    return leDescricao(banco, leituras, SqlNcm, QStringLiteral("ncm"), ncm);
}

std::optional<std::pair<QString, QString>> leLoja(janelas::Banco &banco, janelas::Leituras &leituras, int loja)
{
    std::optional<std::pair<QString, QString>> cnpjRazao;
    abre(banco, leituras, SqlLoja, {{QStringLiteral("loja"), loja}},
         [&cnpjRazao](db::DbQuery &q) {
             cnpjRazao = std::pair{q.Fields(1).AsString(), q.Fields(2).AsString()};
         });
    return cnpjRazao;
}

std::optional<NotaEmitida> leNotaEmitida(janelas::Banco &banco, janelas::Leituras &leituras, const QString &idNfe)
{
    std::optional<NotaEmitida> nota;
    abre(banco, leituras, SqlNota, {{QStringLiteral("id_nfe"), idNfe}},
         [&nota](db::DbQuery &q)
         {
             const auto c = [&q](const char *n) { return q.FieldByName(QLatin1String(n)).AsString(); };
             nota = NotaEmitida{c("chave"),    c("status"),   c("prot_aut"), c("cnpj_dest") + u' ' + c("razaosocial"),
                                c("mensagem"), c("cnpj_loja")};
         });
    return nota;
}

QList<Parcela> leParcelas(janelas::Banco &banco, janelas::Leituras &leituras, const QString &nota, const QString &serie,
                          const QString &cnpj, const QString &idNfe)
{
    QList<Parcela> parcelas;
    abre(banco, leituras, SqlParcelas,
         {{QStringLiteral("nota"), nota},
          {QStringLiteral("serie"), serie},
          {QStringLiteral("cnpj"), cnpj},
          {QStringLiteral("id_nfe"), idNfe}},
         [&parcelas](db::DbQuery &q)
         {
             for (; !q.Eof(); q.Next())
                 parcelas << Parcela{q.FieldByName(QStringLiteral("parcela")).AsString(),
                                     q.FieldByName(QStringLiteral("datpag")).AsString().trimmed(),
                                     !q.FieldByName(QStringLiteral("vlpago")).AsCurrency().isZero()};
         });
    return parcelas;
}

std::optional<std::pair<QString, QString>> lePastasLoja(janelas::Banco &banco, janelas::Leituras &leituras, int loja)
{
    std::optional<std::pair<QString, QString>> leituraGravacao;
    abre(banco, leituras, SqlPastasLoja, {{QStringLiteral("loja"), loja}},
         [&leituraGravacao](db::DbQuery &q)
         {
             leituraGravacao = std::pair{q.FieldByName(QStringLiteral("leitura")).AsString().trimmed(),
                                         q.FieldByName(QStringLiteral("gravacao")).AsString().trimmed()};
         });
    return leituraGravacao;
}

std::optional<QString> lePastaBusca(janelas::Banco &banco, janelas::Leituras &leituras)
{
    std::optional<QString> pasta;
    abre(banco, leituras, SqlPastaBusca, {},
         [&pasta](db::DbQuery &q) { pasta = q.FieldByName(QStringLiteral("pasta_busca")).AsString(); });
    return pasta;
}

std::optional<QString> codigosInternos(janelas::Banco &banco, janelas::Leituras &leituras, const QString &tripa)
{
    std::optional<QString> codigos;
    // The packed text travels as a bound value, never as SQL text.
    abre(banco, leituras, SqlCodigosInternos, {{QStringLiteral("tripa"), tripa}},
         [&codigos](db::DbQuery &q) { codigos = q.FieldByName(QStringLiteral("retCodigo")).AsString(); });
    return codigos;
}

ResultadoBanco leLojaCertificado(janelas::Banco &banco, janelas::Leituras &leituras, const QString &loja,
                                 std::optional<QHash<QString, QString>> &linha)
{
    linha.reset();
    banco.Conecta();
    return resultadoDe(
        [&]
        {
            abre(banco, leituras, SqlLojaCertificado, {{QStringLiteral("loja"), loja}},
                 [&linha](db::DbQuery &q)
                 {
                     QHash<QString, QString> l;
                     for (const QString &nome : q.FieldNames())
                         l.insert(nome, q.FieldByName(nome).AsString());
                     linha = std::move(l);
                 });
        });
}

ResultadoBanco leConfNFe(janelas::Banco &banco, janelas::Leituras &leituras, QHash<QString, QVariant> &colunas)
{
    colunas.clear();
    banco.Conecta();
    db::DbQuery &q = prepara(banco, SqlConfNFe, {});
    const ResultadoBanco r = leituras.OpenQry();
    if (r)
        for (const QString &nome : q.FieldNames())
            colunas.insert(nome, q.FieldByName(nome).AsVariant());
    q.Close();
    return r;
}
} // namespace emissao
