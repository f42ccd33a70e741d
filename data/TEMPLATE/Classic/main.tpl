<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Tavrik">
<meta name="description" content=":metadescription:">
<meta name="keywords" content=":metakeywords:">
<title>:title:</title>
<link rel="stylesheet" href="tavrik-classic.css">
</head>
<body class="size-:font.size:" style="font-family: :font.face:, Arial, Helvetica, sans-serif; background-image: url(':bgimage.main:')">
<h1>:heading:</h1>
<div id="ListOfLinks" class="questions">
<START>
<a href=":answerhtmlfile:">:question:</a><br>
<END>
</div>
<hr>
<p class="home"><a href=":homepage:">:homepage.linktext:</a></p>
</body>
</html>
