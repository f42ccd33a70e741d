<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:question:</title>
<link rel="stylesheet" href="tavrik-classic.css">
</head>
<body class="size-:font.size:" style="font-family: :font.face:, Arial, Helvetica, sans-serif; background-image: url(':bgimage.answer:')">
<h2 class="question">:question:</h2>
<hr>
<div class="answer">
:answer:
</div>
<hr>
<nav class="pager" aria-label="More questions">
<a href=":previousanswer:" rel="prev">Previous</a>
<a class="back" href=":mainfaq:#ListOfLinks">Back to :title:</a>
<a href=":nextanswer:" rel="next">Next</a>
</nav>
</body>
</html>
