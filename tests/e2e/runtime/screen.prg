* get_fld and zmbrowse on a real terminal: a three-field screen whose
* credit field has get statements, then the orders list of customer 1.
* What was entered goes to the file named on the command line.
PROCEDURE main(cOut)
  PUBLIC exit_req, skip_req, skip_on, ret_master, ignore_fld, seek_stat
  PUBLIC esc_used, cr_used, pgup_used, pgdn_used, curup_used, curdn_used
  PUBLIC fk_proc[10], fc_proc[10], fk_used[10], msg_line1, msg_line2
  PUBLIC msg_row1, msg_row2, std_delay, bell_req, user_pic, char_pic
  PUBLIC num_pic, date_pic, logic_pic, memo_func1, fld_delim, zm_prefix
  PUBLIC f_get, f_get1, f_get2, f_say, f_say1, f_say2, c_screen, c_inverse
  PUBLIC zm_post, cname, credit, active, custno, ordno, amount
  PUBLIC next_prog, zm_menu, c_qtext, zm_fprefix, ordered
  PRIVATE temp_num, nOut
  STORE .f. TO exit_req, skip_req, skip_on, ret_master, ignore_fld, zm_post
  AFILL(fk_proc, '')
  AFILL(fc_proc, '')
  AFILL(fk_used, 0)
  fk_proc[2] := '+fill_name'               && F2 fills the name, the input goes on
  STORE '' TO msg_line1, msg_line2, user_pic, char_pic, num_pic, memo_func1
  STORE '' TO fld_delim, zm_prefix
  msg_row1 = 23
  msg_row2 = 24
  std_delay = 4
  bell_req = .f.
  date_pic = '@D'
  logic_pic = 'Y'
  STORE 'W/N' TO f_say, f_say1, f_say2, c_screen
  STORE 'N/W' TO f_get, f_get1, f_get2, c_inverse
  cname = ''
  credit = 0
  active = .f.
  * A message's stay of a time that rounds to nothing ends by itself: the
  * screen comes up without a key.
  zm_stay(0.004)
  CLEAR
  @ 1, 0 SAY 'Name'
  @ 2, 0 SAY 'Credit'
  @ 3, 0 SAY 'Active'
  temp_num = 1
  DO WHILE temp_num >= 1 .AND. temp_num <= 3
    DO CASE
      CASE temp_num = 1
        DO get_fld WITH 'M->CNAME', '011011000N.NN', ''
      CASE temp_num = 2
        DO get_fld WITH 'M->CREDIT', '021040702N.NN', 'tgs_1_2'
      CASE temp_num = 3
        DO get_fld WITH 'M->ACTIVE', '031070100N.NN', ''
    ENDCASE
    IF skip_req
      EXIT
    ENDIF
    temp_num = IIF(exit_req, temp_num - 1, temp_num + 1)
  ENDDO
  nOut := FCREATE(cOut)
  FWRITE(nOut, '[' + cname + '] ' + LTRIM(STR(credit, 10, 2)) + ' ' + IIF(active, 'Y', 'N') + ;
         ' F2 pressed ' + LTRIM(STR(fk_used[2])) + ' left with Esc ' + IIF(esc_used .AND. exit_req, 'Y', 'N') + CHR(10))

  * A date typed as the program's dates are (day first, the century from
  * the epoch): one that does not exist is refused with a message and
  * typed again.
  SET DATE BRITISH
  SET EPOCH TO 1950
  CLEAR
  @ 1, 0 SAY 'Ordered'
  ordered = CTOD('')
  DO get_fld WITH 'M->ORDERED', '011050800N.NN', ''
  FWRITE(nOut, 'ordered ' + DTOS(ordered) + ' ' + DTOC(ordered) + CHR(10))

  DBCREATE('ORDERS', {{'CUSTNO', 'N', 6, 0}, {'ORDNO', 'N', 8, 0}, {'AMOUNT', 'N', 10, 2}})
  USE ORDERS NEW
  add_order(2, 201, 5)
  add_order(1, 103, 30)
  add_order(1, 101, 10)
  add_order(1, 102, 20)
  INDEX ON STR(CUSTNO, 6) + STR(ORDNO, 8) TO ORDERS
  CLEAR
  @ 0, 0 SAY 'Orders of customer 1'
  custno = 1
  DO zmpost WITH 2, .f., .f., 3, 6, 6, 7, 4, 1, custno
  DO zmbrowse WITH 2, 'ORDERS', 1, .t., .f., .f., 3, 6, 6, 7, 4, 1
  FWRITE(nOut, 'chosen ' + LTRIM(STR(ordno)) + ' seek_stat ' + LTRIM(STR(seek_stat)) + CHR(10))

  * The list again, for input: Return takes an entry's amount, which is
  * written back through the file's replace procedure.
  zm_fprefix := 'tf_'
  @ 0, 0 SAY 'Amounts of customer 1'
  DO zmbrowse WITH 2, 'ORDERS', 1, .f., .f., .f., 3, 6, 6, 7, 4, 1
  FWRITE(nOut, 'kept ' + LTRIM(STR(ordno)) + ' ' + LTRIM(STR(amount, 10, 2)) + CHR(10))
  SELECT ORDERS
  SET ORDER TO 0
  GO 3
  FWRITE(nOut, 'order ' + LTRIM(STR(ORDERS->ORDNO)) + ' amount ' + LTRIM(STR(ORDERS->AMOUNT, 10, 2)) + CHR(10))
  CLOSE ALL

  CLEAR
  zm_menu := 'SHOPMENU.QXF'
  MEMOWRIT(zm_menu, 'V2.0' + CHR(13) + CHR(10) + ;
           '"SHOPMAIN","Main menu","A","1",""' + CHR(13) + CHR(10) + ;
           '"CUSTPRG","Customers","B","1",""' + CHR(13) + CHR(10) + ;
           '"ORDPRG","Order entry","C","1",""' + CHR(13) + CHR(10))
  next_prog := ''
  DO set_prog WITH next_prog, 0, 0
  FWRITE(nOut, 'next ' + next_prog + CHR(10))

  * Back from the program chosen, the menu starts on its entry; a letter
  * chooses its entry at once.
  CLEAR
  @ 0, 0 SAY 'Back from ' + next_prog
  DO set_prog WITH next_prog, 0, 0
  FWRITE(nOut, 'next ' + next_prog + CHR(10))
  CLEAR
  @ 0, 0 SAY 'Back again from ' + next_prog
  DO set_prog WITH next_prog, 0, 0
  FWRITE(nOut, 'next ' + next_prog + CHR(10))

  * The question of the ASK command, as a choice among its help lines.
  PUBLIC qt_text, qt_help[10], pop_ask, pop_tlr, pop_tlc, pop_choice, reply_out
  AFILL(qt_help, '')
  qt_text := 'Print the orders?'
  qt_help[1] := 'Yes, now'
  qt_help[3] := 'No'
  pop_ask := .t.
  STORE 5 TO pop_tlr, pop_tlc
  c_qtext := 'W/N,N/W'
  DO ask
  FWRITE(nOut, 'asked ' + LTRIM(STR(pop_choice)) + ' ' + reply_out + CHR(10))
  FCLOSE(nOut)
  CLEAR
  @ 0, 0 SAY 'done'
  INKEY(0)
RETURN

PROCEDURE add_order(nCust, nOrd, nAmount)
  APPEND BLANK
  REPLACE CUSTNO WITH nCust, ORDNO WITH nOrd, AMOUNT WITH nAmount
RETURN

* The credit field's get statements: a help line before the input; after
* it a credit above 1000 is refused and the field is got again.
PROCEDURE tgs_1_2
  PARAMETERS io_type, io_flag
  DO CASE
    CASE io_type = 1
      msg_line1 = 'Credit up to 1000'
    CASE io_type = 2
      IF credit > 1000
        msg_line2 = 'Credit too high'
        DO prt_err
        io_flag = .t.
      ENDIF
  ENDCASE
RETURN

PROCEDURE fill_name
  cname := 'Filled'
RETURN

PROCEDURE lred_2
  PARAMETERS list_line
  DO get_fld WITH 'M->AMOUNT', RIGHT('00' + LTRIM(STR(6 + list_line, 10, 0)), 2) + '1440702N.NN', ''
RETURN

PROCEDURE tf_ORDERS_a
  PARAMETERS new_rec
  REPLACE ORDERS->AMOUNT WITH M->AMOUNT
RETURN

PROCEDURE lsay_2
  PARAMETERS list_line
  @ 6 + list_line, 5 SAY ordno PICTURE '99999999'
  @ 6 + list_line, 15 SAY amount PICTURE '9999.99'
RETURN
