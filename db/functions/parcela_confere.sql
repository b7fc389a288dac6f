-- The number, value and condition of one record of an installment text, as ins_notacontas_001 and
-- alt_parcelas_001 accept them: number 001 to 999, value above 0, condition 0 to 9. Raises with the Portuguese
-- reason; answers the value.
CREATE OR REPLACE FUNCTION parcela_confere(numero text, valor text, condicao text, onde text)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v numeric;
BEGIN
    IF coalesce(numero, '') !~ '^[0-9]{3}$' OR numero = '000' THEN
        RAISE EXCEPTION 'Número inválido%: "%"', onde, coalesce(numero, '');
    END IF;
    v := tripa_valor(valor, 'valor' || onde);
    IF v <= 0 THEN
        RAISE EXCEPTION 'Valor inválido%: "%"', onde, valor;
    END IF;
    IF tripa_inteiro(condicao, 'condicao' || onde, false) > 9 THEN
        RAISE EXCEPTION 'Condição inválida%: "%"', onde, condicao;
    END IF;
    RETURN v;
END
$$;
