16000 
16001*******************************************************************************
16002PROCEDURE abread_1                      && Get screen S1 S1 title
16003  PARAMETERS last_flag
16004  PRIVATE temp_num
16005  
16006  exit_req = .f.
16007  temp_num = IIF (last_flag, 4, 1)
16008  DO WHILE temp_num >= 1 .AND. temp_num <= 4
16009    DO CASE
16150 
16151*******************************************************************************
16152PROCEDURE absay_1                       && Say screen S1 S1 title
16153 
16010      CASE temp_num = 1
40000 
40001*******************************************************************************
40002PROCEDURE abgs_1_1                      && Get statements for Field A Desc from File 
40003  PARAMETERS io_type, io_flag
40004  
40005  DO CASE
40006    CASE io_type = 1
40007      X = 1
40008    CASE io_type = 2
40009      Y = 2
40010  ENDCASE
40011  
40012  RETURN
40013*******************************************************************************
16011        DO get_fld WITH 'M->A', '040912000N.NN','abgs_1_1'
16012                                        &&Get field Desc
16013        IF ret_master
16014          RETURN
16015        ENDIF
16016        IF exit_req
16017          temp_num = temp_num - 1
16018          LOOP
16019        ENDIF
16020        DO fpMAIN_s WITH 1, 'RG'        && Search database MAIN MAIN file
16021        IF seek_stat > 0
16022          msg_line2 = std_text[2] + ' MAIN file'
16023          DO prt_err
16024          LOOP
16025        ENDIF
40014 
40015*******************************************************************************
40016PROCEDURE abss_1_1                      && Say statements for Field A Desc from File 
40017  PARAMETERS io_type, io_flag
40018  
40019  Z = 3
40020  
40021  RETURN
40022*******************************************************************************
16154    ignore_fld = .f.
16155    DO abss_1_1 WITH 1, ignore_fld
16156    IF ret_master
16157      RETURN
16158    ENDIF
16159    IF .NOT. ignore_fld
16160      SET COLOR TO &f_say
16161      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16162      @ 4, SET_COL(9) SAY LEFT(M->A + SPACE(20), 20) PICTURE user_pic
16163                                        &&Say field Desc
16164      user_pic = ''
16165      
16166      SET COLOR TO &c_screen
16167      DO abss_1_1 WITH 2, ignore_fld
16168      IF ret_master
16169        RETURN
16170      ENDIF
16171    ENDIF
16172    
16026        IF exit_req
16027          temp_num = temp_num - 1
16028          LOOP
16029        ENDIF
16030        IF auto_ref
16031          DO fpREF_s WITH 1, 'RG'       && Seek Ref. REF REF file
16032          IF seek_stat > 0 .AND. seek_stat < 5
16033            msg_line2 = std_text[3]
16034            DO prt_err
16035            LOOP
16036          ENDIF
16037        ENDIF
40023 
40024*******************************************************************************
40025PROCEDURE abss_1_2                      && Say statements for Field B Desc from File REF
40026  PARAMETERS io_type, io_flag
40027  
40028  W = 1
40029  
40030  RETURN
40031*******************************************************************************
16038        ignore_fld = .f.
16039        DO abss_1_2 WITH 1, ignore_fld
16040        IF ret_master
16041          RETURN
16042        ENDIF
16043        IF .NOT. ignore_fld
16044          SET COLOR TO &f_say
16045          user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16046          @ 5, SET_COL(9) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16047                                        &&Say field Desc
16048          user_pic = ''
16049          
16050          SET COLOR TO &c_screen
16051          DO abss_1_2 WITH 2, ignore_fld
16052          IF ret_master
16053            RETURN
16054          ENDIF
16055        ENDIF
16056        
16173    IF auto_ref
16174      DO fpREF_s WITH 1, 'RG'           && Seek Ref. REF REF file
16175      IF seek_stat > 0 .AND. seek_stat < 5
16176        msg_line2 = std_text[3]
16177        DO prt_err
16178      ENDIF
16179    ENDIF
16180    ignore_fld = .f.
16181    DO abss_1_2 WITH 1, ignore_fld
16182    IF ret_master
16183      RETURN
16184    ENDIF
16185    IF .NOT. ignore_fld
16186      SET COLOR TO &f_say
16187      user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16188      @ 5, SET_COL(9) SAY LEFT(M->B + SPACE(20), 20) PICTURE user_pic
16189                                        &&Say field Desc
16190      user_pic = ''
16191      
16192      SET COLOR TO &c_screen
16193      DO abss_1_2 WITH 2, ignore_fld
16194      IF ret_master
16195        RETURN
16196      ENDIF
16197    ENDIF
16198    
16057      CASE temp_num = 3
16058        DO get_fld WITH 'M->C', '060940802N.NN',''
16059                                        &&Get field Desc
16060        IF ret_master
16061          RETURN
16062        ENDIF
16199    SET COLOR TO &f_say
16200    user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '99999.99')
16201    @ 6, SET_COL(9) SAY M->C PICTURE user_pic
16202                                        &&Say field Desc
16203    user_pic = ''
16204    
16205    SET COLOR TO &c_screen
16206    
16063      CASE temp_num = 4
16064        DO get_fld WITH 'M->M', '070983004N.NN',''
16065                                        &&Get field Desc
16066        IF ret_master
16067          RETURN
16068        ENDIF
16207    SET COLOR TO &f_say
16208    MEMOEDIT(M->M, 7, SET_COL(9), 10, SET_COL(38), .f., memo_func2)
16209                                        &&Say field Desc
16210    CLEAR TYPEAHEAD
16211    user_pic = ''
16212    
16213    SET COLOR TO &c_screen
16214    
16069    ENDCASE
16070    IF skip_req
16071      EXIT
16072    ENDIF
16073    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16074  ENDDO
16075  RETURN
16076*******************************************************************************
16215  RETURN
16216*******************************************************************************
16217 
16218*******************************************************************************
16219PROCEDURE abread_2                      && Get screen S2 S2 title
16220  PARAMETERS last_flag
16221  PRIVATE temp_num
16222  
16223  exit_req = .f.
16224  temp_num = IIF (last_flag, 5, 5)
16225  DO WHILE temp_num >= 5 .AND. temp_num <= 5
16226    DO CASE
16277 
16278*******************************************************************************
16279PROCEDURE absay_2                       && Say screen S2 S2 title
16280 
16227      CASE temp_num = 5
16228        IF exit_req
16229          temp_num = temp_num - 1
16230          LOOP
16231        ENDIF
16232        IF auto_ref
16233          DO fpREF_s WITH 1, 'RG'       && Seek Ref. REF REF file
16234          IF seek_stat > 0 .AND. seek_stat < 5
16235            msg_line2 = std_text[3]
16236            DO prt_err
16237            LOOP
16238          ENDIF
16239        ENDIF
16240        SET COLOR TO &f_say
16241        user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16242        @ 4, SET_COL(9) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16243                                        &&Say field Desc
16244        user_pic = ''
16245        
16246        SET COLOR TO &c_screen
16247        
16281    IF auto_ref
16282      DO fpREF_s WITH 1, 'RG'           && Seek Ref. REF REF file
16283      IF seek_stat > 0 .AND. seek_stat < 5
16284        msg_line2 = std_text[3]
16285        DO prt_err
16286      ENDIF
16287    ENDIF
16288    SET COLOR TO &f_say
16289    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))
16290    @ 4, SET_COL(9) SAY LEFT(M->D + SPACE(20), 20) PICTURE user_pic
16291                                        &&Say field Desc
16292    user_pic = ''
16293    
16294    SET COLOR TO &c_screen
16295    
16248    ENDCASE
16249    IF skip_req
16250      EXIT
16251    ENDIF
16252    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)
16253  ENDDO
16254  RETURN
16255*******************************************************************************
16296  RETURN
16297*******************************************************************************
